# void CallWithMisalignedStack(void (*function)(void*), void* context, unsigned misalignment)
# cdecl: the arguments are on the stack above the return address; EBP keeps the way back.
	.text
	.globl	_CallWithMisalignedStack
	.def	_CallWithMisalignedStack; .scl 2; .type 32; .endef
_CallWithMisalignedStack:
	pushl	%ebp
	movl	%esp, %ebp
	movl	8(%ebp), %eax		# function
	movl	12(%ebp), %ecx		# context
	movl	16(%ebp), %edx		# misalignment
	andl	$-16, %esp		# aligned as GCC expects at a call ...
	subl	%edx, %esp		# ... then moved off that boundary
	subl	$12, %esp		# room so that the pushed argument ends on the same offset
	pushl	%ecx
	call	*%eax
	movl	%ebp, %esp
	popl	%ebp
	ret

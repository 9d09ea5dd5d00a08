# fish completion of sumvane-cli: every option, file names after those that take a file and
# wherever a path goes (fish offers no option after "--" by itself).

complete -c sumvane-cli -s r -l recursive -d 'A folder stands for every file under it'
complete -c sumvane-cli -l files-from -r -F -d 'Also take the paths in FILE (- for standard input)'
complete -c sumvane-cli -s o -l output -r -F -d 'Write the blocks to FILE'
complete -c sumvane-cli -l local-version -x -d 'Write TEXT in place of {LOCALVERSION?}'
complete -c sumvane-cli -l exclude -x -d 'Leave out files whose name matches PATTERN'
complete -c sumvane-cli -l crlf -d 'End lines with CR LF'
complete -c sumvane-cli -s j -l jobs -x -d 'Read N files, or N parts of a large file, at once'
complete -c sumvane-cli -l check -r -F -d 'Compare the files with the updater data in DATA'
complete -c sumvane-cli -l update -r -F -d 'Compare, then add to DATA what it lacks'
complete -c sumvane-cli -s h -l help -d 'Show the usage and every option'
complete -c sumvane-cli -l version -d 'Show the version'

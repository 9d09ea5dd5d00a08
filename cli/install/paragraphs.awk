# scdoc's page with a paragraph macro only where a paragraph begins, so that mandoc's lint finds
# no empty or misplaced one, as groff finds none: none right after the title or a heading, none
# where no text follows before a heading or another macro of its kind, and the one that scdoc
# puts at the end of an indented block moved after that block's end, where the next paragraph
# begins. The page shows as it did, in groff and in mandoc alike.
#   awk -f paragraphs.awk PAGE
function Macro(line) { return line ~ /^\.(TH|SH|SS|RE|P)( |$)/ ? substr(line, 2, 2) : "" }
{
  if ($0 == ".P") {
    if (Macro(last) !~ /^(TH|SH|SS)$/) pending = 1
    next
  }
  if (pending && $0 == ".RE") {
    print
    last = $0
    next
  }
  if (pending && Macro($0) !~ /^(SH|SS|P)$/) print ".P"
  pending = 0
  print
  last = $0
}

# shellcheck shell=bash
# shell_quote WORD...: prints the words as one command line that a POSIX
# shell reads back as exactly these words. A word made only of characters
# the shell never treats specially is printed as it is, any other in single
# quotes (a quote inside as '\''), so that what is shown can be pasted.
shell_quote() {
  local word line=() q="'"
  for word; do
    if [[ $word =~ ^[A-Za-z0-9_@%+=:,./-]+$ ]]; then
      line+=("$word")
    else
      line+=("'${word//$q/$q\\$q$q}'")
    fi
  done
  printf '%s\n' "${line[*]}"
}

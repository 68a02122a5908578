# fish completion for tarnwick-cli

set -l commands login credit send import dedupe journal optout

complete -c tarnwick-cli -f
complete -c tarnwick-cli -l folder -r -a '(__fish_complete_directories)' -d 'Use another program folder'
complete -c tarnwick-cli -s h -l help -d 'Show the manual'
complete -c tarnwick-cli -n "not __fish_seen_subcommand_from $commands" -l version -d 'Print the version'

complete -c tarnwick-cli -n "not __fish_seen_subcommand_from $commands" -a login -d 'Log in and keep the login'
complete -c tarnwick-cli -n "not __fish_seen_subcommand_from $commands" -a credit -d "Print the account's credit count"
complete -c tarnwick-cli -n "not __fish_seen_subcommand_from $commands" -a send -d 'Send a text to a list of numbers'
complete -c tarnwick-cli -n "not __fish_seen_subcommand_from $commands" -a import -d 'Read the numbers of a workbook column'
complete -c tarnwick-cli -n "not __fish_seen_subcommand_from $commands" -a dedupe -d 'Remove repeated numbers from a list'
complete -c tarnwick-cli -n "not __fish_seen_subcommand_from $commands" -a journal -d 'List the sends in the send journal'
complete -c tarnwick-cli -n "not __fish_seen_subcommand_from $commands" -a optout -d 'Keep the do-not-send list'

complete -c tarnwick-cli -n '__fish_seen_subcommand_from login' -l email -r -d "The account's e-mail"
complete -c tarnwick-cli -n '__fish_seen_subcommand_from login' -l password-stdin -d 'Read the password from standard input'

complete -c tarnwick-cli -n '__fish_seen_subcommand_from credit' -l format -x -a 'text json' -d 'Output format'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from credit' -l shared -d 'Note that others send on this account'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from credit' -l not-shared -d 'Clear that note'

complete -c tarnwick-cli -n '__fish_seen_subcommand_from send' -l to -x -d 'The numbers, comma-separated'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from send' -l to-file -r -F -d 'Read the numbers from a file'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from send' -l text -x -d 'The text'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from send' -l text-file -r -F -d 'Read the text from a file'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from send' -l country -x -d 'Name, two-letter code or calling code'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from send' -l code -x -d 'The calling code'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from send' -l unicode -d 'Send as Unicode'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from send' -l yes -d 'Do not ask for confirmation'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from send' -l allow-repeat -d 'Send a list that got this text within a day'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from send' -l dry-run -d 'Print what would go out; send nothing'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from send' -l resume -d 'Send the numbers an unfinished send left'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from send' -l resend-unknown -d 'With --resume, send again the numbers that may have been delivered'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from send' -l merge -r -F -d 'Personalise: numbers and placeholder values from a workbook'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from send' -l sheet -x -d 'With --merge, the worksheet'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from send' -l number-column -x -d 'With --merge, the column of the numbers'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from send' -l rows -x -d 'With --merge, first and last row'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from send' -l keep-empty -d 'With --merge, send rows whose placeholder is empty'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from send' -l format -x -a 'text json' -d 'Output format'

complete -c tarnwick-cli -n '__fish_seen_subcommand_from import' -F
complete -c tarnwick-cli -n '__fish_seen_subcommand_from import' -l sheet -x -d 'The worksheet'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from import' -l column -x -d 'The column letters'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from import' -l rows -x -d 'First and last row, FIRST:LAST or FIRST: to the end'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from import' -l heading -d 'The first row is a heading'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from import' -l containment -d 'A number inside an earlier one is a repeat'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from import' -l format -x -a 'list csv json' -d 'Output format'

complete -c tarnwick-cli -n '__fish_seen_subcommand_from dedupe' -F
complete -c tarnwick-cli -n '__fish_seen_subcommand_from dedupe' -l containment -d 'The window rule: a number inside a later one goes'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from dedupe' -l format -x -a 'list csv json' -d 'Output format'

complete -c tarnwick-cli -n '__fish_seen_subcommand_from journal' -l unfinished -d 'Only the runs with numbers still to send'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from journal' -l format -x -a 'table json' -d 'Output format'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from journal' -l delivered -d 'settle: the numbers in doubt were delivered'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from journal' -l not-delivered -d 'settle: they were not; they can be sent again'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from journal' -l clear -d 'settle: let the rest of the run go'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from journal; and not __fish_seen_subcommand_from show settle export' -a 'show settle export' -d 'Action'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from journal; and __fish_seen_subcommand_from export' -F

complete -c tarnwick-cli -n '__fish_seen_subcommand_from optout; and not __fish_seen_subcommand_from add remove list import' -a 'add remove list import' -d 'Action'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from optout; and __fish_seen_subcommand_from import' -F
complete -c tarnwick-cli -n '__fish_seen_subcommand_from optout' -l country -x -d 'The country national numbers belong to'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from optout' -l code -x -d 'The calling code national numbers get'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from optout' -l sheet -x -d 'import: the worksheet'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from optout' -l column -x -d 'import: the column letters'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from optout' -l rows -x -d 'import: first and last row, FIRST:LAST'
complete -c tarnwick-cli -n '__fish_seen_subcommand_from optout' -l format -x -a 'text json' -d 'list: output format'

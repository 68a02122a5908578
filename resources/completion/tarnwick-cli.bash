# bash completion for tarnwick-cli                               -*- shell-script -*-

_tarnwick_cli() {
    local cur prev words cword
    _init_completion || return

    local commands="login credit send import dedupe journal optout"
    local common="--folder --help"
    local command="" i
    for ((i = 1; i < cword; i++)); do
        case "${words[i]}" in
            --folder) ((i++)) ;;
            -*) ;;
            *) command="${words[i]}"; break ;;
        esac
    done

    case "$prev" in
        --folder)
            _filedir -d
            return ;;
        --to-file|--text-file)
            _filedir
            return ;;
        --format)
            case "$command" in
                send|credit) COMPREPLY=($(compgen -W "text json" -- "$cur")) ;;
                journal) COMPREPLY=($(compgen -W "table json" -- "$cur")) ;;
                optout) COMPREPLY=($(compgen -W "text json" -- "$cur")) ;;
                dedupe|import) COMPREPLY=($(compgen -W "list csv json" -- "$cur")) ;;
            esac
            return ;;
        --email|--to|--text|--country|--code|--sheet|--column|--rows)
            return ;;
    esac

    if [[ -z "$command" ]]; then
        COMPREPLY=($(compgen -W "$commands --help --version --folder" -- "$cur"))
        return
    fi

    local options=""
    case "$command" in
        login) options="--email --password-stdin" ;;
        credit) options="--format --shared --not-shared" ;;
        send) options="--to --to-file --text --text-file --country --code --unicode --yes --allow-repeat --dry-run --resume --resend-unknown --merge --sheet --number-column --rows --keep-empty --format" ;;
        import) options="--sheet --column --rows --heading --containment --format" ;;
        dedupe) options="--containment --format" ;;
        journal) options="--unfinished --format --delivered --not-delivered --clear show settle export" ;;
        optout) options="--country --code --sheet --column --rows --format" ;;
    esac
    if [[ "$cur" == -* ]]; then
        COMPREPLY=($(compgen -W "$options $common" -- "$cur"))
    elif [[ "$command" == import || "$command" == dedupe ]]; then
        _filedir
    elif [[ "$command" == optout ]]; then
        local action="" j
        for ((j = i + 1; j < cword; j++)); do
            case "${words[j]}" in
                --folder|--country|--code|--sheet|--column|--rows|--format) ((j++)) ;;
                -*) ;;
                *) action="${words[j]}"; break ;;
            esac
        done
        case "$action" in
            "") COMPREPLY=($(compgen -W "add remove list import" -- "$cur")) ;;
            import) _filedir ;;
        esac
    elif [[ "$command" == journal ]]; then
        # journal ACTION RUN [FILE]: the actions first, a file after export RUN.
        local words_after=() j
        for ((j = i + 1; j < cword; j++)); do
            case "${words[j]}" in
                --folder|--format) ((j++)) ;;
                -*) ;;
                *) words_after+=("${words[j]}") ;;
            esac
        done
        if ((${#words_after[@]} == 0)); then
            COMPREPLY=($(compgen -W "show settle export" -- "$cur"))
        elif [[ "${words_after[0]}" == export && ${#words_after[@]} == 2 ]]; then
            _filedir
        fi
    fi
} &&
    complete -F _tarnwick_cli tarnwick-cli

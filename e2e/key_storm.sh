# A storm of random keys (fixed seed) at a prompt of each program: printable
# characters, control keys, function and cursor keys, but no Enter and no
# Ctrl+C. The program must stay alive, and after Esc clears the line it must
# take a proper answer as usual.
source "$(dirname "$0")/lib.sh"

RANDOM=1987
named_keys=(F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12 Up Down Left Right Home End PPage NPage
  IC DC BSpace Tab Escape C-Left C-Right C-Home C-End C-NPage C-a C-b C-d C-e C-f C-g C-h
  C-j C-k C-l C-n C-o C-p C-q C-r C-s C-t C-u C-v C-w C-x C-y C-z M-a M-x M-5)
printable=' !"#$%&()*+,-./0123456789:;<=>?@ABCXYZ[\]^_`abcxyz{|}~'

storm() {
  local batch i
  for ((batch = 0; batch < 40; batch++)); do
    local keys=()
    for ((i = 0; i < 20; i++)); do
      if ((RANDOM % 2)); then
        keys+=("${named_keys[RANDOM % ${#named_keys[@]}]}")
      else
        local key=${printable:RANDOM % ${#printable}:1}
        [[ $key == ";" ]] && key='\;'  # a bare ; separates tmux commands
        keys+=("$key")
      fi
    done
    e2e_sent+=("storm: ${keys[*]}")
    e2e_tmux send-keys -t 0 "${keys[@]}"
    sleep 0.05
  done
}

alive() {
  local pid=$1
  kill -0 "$pid" 2>/dev/null || e2e_fail "the program died in the storm"
}

# brevant, at the menu prompt.
e2e_start brevant
e2e_wait_for "Press SpaceBar"
e2e_type " "
e2e_wait_for "Enter selection:"
pid=$(e2e_program_pid)
storm
alive "$pid"
sleep 0.2
# Esc blanks the whole typed line, also where it ran over the menu's frame.
e2e_keys Escape
e2e_wait_from 20 32 "Enter selection:"
e2e_type "5"
e2e_keys Enter
e2e_wait_for "Enter current assets:"
e2e_cleanup

# castrane, at its first question.
e2e_setup
e2e_start castrane
e2e_wait_for "Press SpaceBar"
e2e_type " "
e2e_wait_for "Estimated starting sales: \$"
pid=$(e2e_program_pid)
storm
alive "$pid"
sleep 0.2
e2e_keys Escape
e2e_wait_from 5 10 "Estimated starting sales: \$"
e2e_type "100000"
e2e_keys Enter
e2e_wait_for "Number of times Sales turns over Cash"
e2e_cleanup

# hollimer, at its first income question.
e2e_setup
e2e_start hollimer
e2e_wait_for "Press SpaceBar"
e2e_type " "
e2e_wait_for "Number of weekly pay checks:"
pid=$(e2e_program_pid)
storm
alive "$pid"
sleep 0.2
e2e_keys Escape
e2e_wait_from 9 20 "Number of weekly pay checks:"
e2e_type "1"
e2e_keys Enter
e2e_wait_for "Number of semi-weekly pay checks:"
e2e_cleanup

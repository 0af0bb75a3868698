# The worked example of the projection, typed at castrane's two question
# screens; shared by the castrane pty tests, which source lib.sh first.
enter_worked_example() {
  e2e_answer "Estimated starting sales: \$" 100000
  e2e_answer "Sales turns over Cash Ex: 3:" 3
  e2e_answer "yearly depreciation: \$" 5000
  e2e_answer "last year's debt: \$" 50000
  e2e_answer "(Ex: 1.10 = 10%):" 1.10
  e2e_answer "sold (Ex: .48 = 48%):" .48
  e2e_answer "(Ex: .33 = 33%):" .33
  e2e_answer "Interest on debt (Ex: .14 = 14%):" .14
  e2e_answer "Tax on profit (Ex: .28 = 28%):" .28
  e2e_answer "Inflation rate (Ex: 1.06 = 6%):" 1.06
  e2e_answer "cover (Ex: 1990):" 1990
  e2e_wait_for "Send output to [S]creen or [P]rinter"
}

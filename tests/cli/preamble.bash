# The opening every command-line check shares (sourced, not a check of its own):
# unset variables are errors, $pizzeria is the executable ($1), $work a scratch folder
# removed on exit, and fail prints its message and stops the check.
set -u
pizzeria=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

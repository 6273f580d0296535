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
# link_assets FOLDER SCENE: an assets folder at $work/assets that links everything in
# FOLDER but scenes/SCENE.json, which the check writes there itself.
link_assets() {
  local from=$1 scene=$2 entry
  mkdir -p "$work/assets/scenes"
  for entry in "$from"/*; do
    [ "$(basename "$entry")" = scenes ] || ln -s "$entry" "$work/assets/"
  done
  for entry in "$from"/scenes/*.json; do
    [ "$(basename "$entry")" = "$scene.json" ] || ln -s "$entry" "$work/assets/scenes/"
  done
}

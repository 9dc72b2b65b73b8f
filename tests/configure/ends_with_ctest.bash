# Sourced first by each configure check, so that it ends, and all it started with it, when the
# ctest that runs it ends, even when a build farm's timeout ends ctest alone: the check asks for
# SIGTERM when ctest ends (setpriv runs it again so), runs each long command in a process group
# of its own (run_in_group), and on that signal ends the group before it ends itself.
if [[ -z ${OSTREL_ENDS_WITH_CTEST:-} ]] && command -v setpriv >/dev/null; then
  OSTREL_ENDS_WITH_CTEST=1 exec setpriv --pdeathsig TERM -- "$BASH" "$0" "$@"
fi
set -m
running_group=
trap 'if [[ -n $running_group ]]; then kill -KILL -- -"$running_group" 2>/dev/null
  wait "$running_group"; fi; exit 143' TERM INT HUP

# run_in_group COMMAND...: runs it in a process group of its own, and returns its status.
run_in_group() {
  "$@" &
  running_group=$!
  local status=0
  wait "$running_group" || status=$?
  running_group=
  return "$status"
}

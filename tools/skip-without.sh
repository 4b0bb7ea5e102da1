# Sourced by the tests of the real program on real displays. skip_without TOOL... ends the
# test as skipped (status 77) when one of the tools is not installed, naming it.
skip_without() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "skipped: $tool is not installed"
      exit 77
    fi
  done
}

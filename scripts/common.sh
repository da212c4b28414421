# Shared by scripts/run, scripts/test and scripts/fuzz: install what is missing, then configure and build a tree.
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# configure_tree DIR [cmake options...]: installs what is missing and configures DIR once.
configure_tree() {
  local dir=$1
  shift
  "$repo_root/scripts/install-deps"
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$repo_root" -B "$dir" -G Ninja "$@" >/dev/null
  fi
}

# build_tree DIR [cmake options...]: configures DIR once, then builds it incrementally.
build_tree() {
  configure_tree "$@"
  cmake --build "$1" --parallel "$(nproc)"
}

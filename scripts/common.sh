# Shared by scripts/run and scripts/test: install what is missing, then configure and build a tree.
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# build_tree DIR [cmake options...]: configures DIR once, then builds it incrementally.
build_tree() {
  local dir=$1
  shift
  "$repo_root/scripts/install-deps"
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$repo_root" -B "$dir" -G Ninja "$@" >/dev/null
  fi
  cmake --build "$dir" --parallel "$(nproc)"
}

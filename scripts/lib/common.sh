# Shared by the scripts: messages, root, and the cache of third-party builds that outlives build/.
say() { printf '[quorix] %s\n' "$*" >&2; }
die() { say "error: $*"; exit 1; }
as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

QUORIX_CACHE=${QUORIX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorix}
export QUORIX_CACHE
mkdir -p "$QUORIX_CACHE"

# Private apt lists, so that source packages and backports can be reached without touching the system's lists.
apt_private() {
  local state=$QUORIX_CACHE/apt
  if [ ! -f "$state/.ready" ]; then
    mkdir -p "$state/parts" "$state/lists/partial"
    local src=/etc/apt/sources.list.d/debian.sources
    [ -f "$src" ] || die "no $src"
    { sed 's/^Types: deb$/Types: deb deb-src/' "$src"
      printf '\n'
      # the first stanza again, for backports
      awk 'BEGIN{RS="";ORS="\n\n"} NR==1' "$src" | sed -e 's/^Types: deb$/Types: deb/' \
        -e 's/^Suites:.*/Suites: bookworm-backports/'
    } >"$state/parts/quorix.sources"
    apt-get -qq -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$state/parts" \
      -o Dir::State::Lists="$state/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= update
    touch "$state/.ready"
  fi
  apt-get -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$state/parts" \
    -o Dir::State::Lists="$state/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= "$@"
}

# Shared by the scripts: messages, root, and the cache of third-party builds that outlives build/.
say() { printf '[quorix] %s\n' "$*" >&2; }
die() { say "error: $*"; exit 1; }
as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
# A failure inside $(...) ends the script too, instead of going on with half a result.
shopt -s inherit_errexit

QUORIX_CACHE=${QUORIX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorix}
export QUORIX_CACHE
mkdir -p "$QUORIX_CACHE"

# The system's Debian package sources as deb822 stanzas: its debian.sources where it has one (as installed
# images do), else the one-line entries of sources.list (as a system made by debootstrap has).
system_sources() {
  local src=/etc/apt/sources.list.d/debian.sources
  if [ -f "$src" ]; then
    cat "$src"
  elif [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    awk '$1 == "deb" {
      i = 2; keyring = ""
      if ($i ~ /^\[/) {
        for (; i <= NF; i++) {
          if ($i ~ /signed-by=/) { keyring = $i; sub(/.*signed-by=/, "", keyring); sub(/\]$/, "", keyring) }
          if ($i ~ /\]$/) break
        }
        i++
      }
      printf "Types: deb\nURIs: %s\nSuites: %s\nComponents:", $i, $(i + 1)
      for (j = i + 2; j <= NF; j++) printf " %s", $j
      printf "\n"
      if (keyring != "") printf "Signed-By: %s\n", keyring
      printf "\n"
    }' /etc/apt/sources.list
  else
    die "no Debian package sources in /etc/apt/sources.list.d/debian.sources or /etc/apt/sources.list"
  fi
}

# Private apt lists, so that source packages and backports can be reached without touching the system's lists.
apt_private() {
  local state=$QUORIX_CACHE/apt
  if [ ! -f "$state/.ready" ]; then
    mkdir -p "$state/parts" "$state/lists/partial"
    local sources
    sources=$(system_sources)
    { printf '%s\n' "$sources" | sed 's/^Types: deb$/Types: deb deb-src/'
      printf '\n'
      # the first stanza again, for backports
      printf '%s\n' "$sources" | awk 'BEGIN{RS="";ORS="\n\n"} NR==1' | sed -e 's/^Types: deb$/Types: deb/' \
        -e 's/^Suites:.*/Suites: bookworm-backports/'
    } >"$state/parts/quorix.sources"
    apt-get -qq -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$state/parts" \
      -o Dir::State::Lists="$state/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= update
    touch "$state/.ready"
  fi
  apt-get -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$state/parts" \
    -o Dir::State::Lists="$state/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= "$@"
}

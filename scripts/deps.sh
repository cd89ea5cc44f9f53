# Debian packages the game needs to build, run and test; sourced by run.sh and test.sh.
# Installs only what is missing, with sudo when not root.
# Tests also need: a JDK (jni.h for the phone shell's native library, java and javac for its
# test); dpkg-dev and file (CPack's shlibdeps), appstream and desktop-file-utils (package test).

PT_BUILD_PACKAGES=(
  g++ cmake pkg-config make
  libbox2d-dev libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libpugixml-dev libsqlite3-dev
  libcairo2-dev libpango1.0-dev fonts-dejavu-core fonts-wqy-microhei lame
)
PT_TEST_PACKAGES=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool
  openjdk-17-jdk-headless
  dpkg-dev file appstream desktop-file-utils
)

pt_install_missing() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Sourced by every script.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

fail() {
    echo "${0##*/}: $*" >&2
    exit 1
}

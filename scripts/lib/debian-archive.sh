# shellcheck shell=bash
# Sourced by the scripts that make a root file system with mmdebstrap:
# defines archive, which prints the Debian archive of this machine's apt
# sources.

# The Debian archive of this machine's apt sources: the first deb entry for
# this machine's own release (not its -updates or -security suites).
archive() {
    local codename
    codename=$(sed -n "s/^VERSION_CODENAME=//p" /etc/os-release | tr -d "\"")
    {
        for file in /etc/apt/sources.list.d/*.sources; do
            [ -f "$file" ] || continue
            awk -v codename="$codename" 'BEGIN { RS = ""; FS = "\n" }
                {
                    types = ""; suites = ""; uris = ""; enabled = "yes"
                    for (i = 1; i <= NF; i++) {
                        if ($i ~ /^#/) continue
                        split($i, kv, ":[ \t]*")
                        key = tolower(kv[1]); value = substr($i, length(kv[1]) + 2)
                        sub(/^[ \t]+/, "", value)
                        if (key == "types") types = value
                        else if (key == "suites") suites = value
                        else if (key == "uris") uris = value
                        else if (key == "enabled") enabled = tolower(value)
                    }
                    if (enabled == "no" || (" " types " ") !~ / deb /) next
                    if ((" " suites " ") ~ (" " codename " ")) { split(uris, u, " "); print u[1] }
                }' "$file"
        done
        for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [ -f "$file" ] || continue
            sed -e 's/#.*//' -e 's/\[[^]]*\]//' "$file" |
                awk -v codename="$codename" '$1 == "deb" && $3 == codename { print $2 }'
        done
    } | head -n 1
}

#!/bin/sh
# Start-up figures of the program beside WebKitGTK's MiniBrowser; see startup.mjs for the method.
exec node "$(dirname "$0")/startup.mjs" "$@"

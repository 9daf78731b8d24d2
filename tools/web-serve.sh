#!/usr/bin/env bash
# Serves the browser build (build/web/, made by tools/web-build.sh) on this machine's own address only, for playing
# it in a browser here: tools/web-serve.sh [PORT] (default 8080). Stop it with Ctrl-C.
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
if ! [[ "$port" =~ ^[0-9]+$ ]] || ((port < 1 || port > 65535)); then
  echo "web-serve: the port must be a number from 1 to 65535, not '$port'" >&2
  exit 2
fi
if [ ! -f build/web/index.html ]; then
  echo "web-serve: no build/web/index.html; build it first with tools/web-build.sh" >&2
  exit 1
fi
echo "Pendulum Rush: open http://127.0.0.1:$port/ (offline: http://127.0.0.1:$port/?net=offline)"
# python3's server knows .wasm as application/wasm only in newer versions: the types are given here; nothing is
# cached, so a rebuild shows at the next reload.
exec python3 - "$port" <<'PY'
import http.server, sys

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript', '.mjs': 'text/javascript',
                      '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
                      '.svg': 'image/svg+xml', '.json': 'application/json'}

    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory='build/web', **kwargs)

    def end_headers(self):
        self.send_header('Cache-Control', 'no-store')
        super().end_headers()

server = http.server.ThreadingHTTPServer(('127.0.0.1', int(sys.argv[1])), Handler)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PY

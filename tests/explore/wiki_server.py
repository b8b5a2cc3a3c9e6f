#!/usr/bin/env python3
"""A stand-in for the Wikidata API on 127.0.0.1, for the explore screen's encyclopedia tests.

Usage: wiki_server.py MODE. Prints the port it listens on, one line, then serves until it is
terminated (and for at most a minute). Modes:
  normal    the site "wiki" warns; any other site gets https://<lang>.wikipedia.org/wiki/<id>
  warnings  every answer warns
  http      the article address is plain http
  evil      the article address is on another host
  script    the article address is javascript:
  error     every answer is a 500
  notjson   every answer is HTML
  hang      never answers
  delay     answers like normal after half a second
"""
import json
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

MODE = sys.argv[1] if len(sys.argv) > 1 else "normal"
WARNINGS = {"warnings": {"wbgetentities": {"*": "Unrecognized value for parameter \"sitefilter\""}},
            "entities": {}}


def article(item, site, url):
    return {"entities": {item: {"type": "item", "id": item,
                                "sitelinks": {site: {"site": site, "title": item, "url": url}}}},
            "success": 1}


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send(self, code, body, kind="application/json"):
        data = body.encode()
        self.send_response(code)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        query = urllib.parse.parse_qs(urllib.parse.urlparse(self.path).query)
        item = query.get("ids", [""])[0]
        site = query.get("sitefilter", [""])[0]
        if MODE == "hang":
            time.sleep(60)
            return
        if MODE == "delay":
            time.sleep(0.5)
        if MODE == "error":
            return self.send(500, "{}")
        if MODE == "notjson":
            return self.send(200, "<html>busy</html>", "text/html")
        if MODE == "warnings" or site == "wiki":
            return self.send(200, json.dumps(WARNINGS))
        lang = site[:-4] if site.endswith("wiki") else "en"
        url = {"http": f"http://{lang}.wikipedia.org/wiki/{item}",
               "evil": f"https://evil.example/wiki/{item}",
               "script": "javascript:alert(1)"}.get(MODE, f"https://{lang}.wikipedia.org/wiki/{item}")
        self.send(200, json.dumps(article(item, site, url)))


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a cancelled request closes its connection early; that is expected here


server = Server(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
stop = threading.Timer(60.0, server.shutdown)
stop.daemon = True
stop.start()
server.serve_forever()

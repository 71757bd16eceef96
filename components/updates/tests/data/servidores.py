#!/usr/bin/env python3
"""Servers for the update tests, on 127.0.0.1 only: an anonymous, read-only
FTP server (passive mode) and a small HTTP server, both over the folder given
as the first argument. Prints "FTP <port> HTTP <port>" and serves until its
standard input closes or it is killed.

HTTP paths with a fault:
  /medio/<file>   announces the whole size, sends half of it and closes;
  /parado/<file>  announces the whole size, sends a few bytes and then
                  nothing more;
  /goteo/<file>   announces the whole size and sends one byte every 0.4 s;
  /redirige/<file> answers 302 with the plain path of the file as Location;
  /largo/<file>   announces the whole size and sends the file and more.
"""
import logging
import os
import sys
import threading
import time
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

raiz = os.path.abspath(sys.argv[1])
logging.disable(logging.CRITICAL)


class Http(SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=raiz, **kwargs)

    def log_message(self, *args):
        pass

    # Reads the file and answers that the whole of it follows.
    def anunciar(self, nombre):
        with open(os.path.join(raiz, os.path.basename(nombre)), "rb") as f:
            datos = f.read()
        self.send_response(200)
        self.send_header("Content-Length", str(len(datos)))
        self.end_headers()
        return datos

    def do_GET(self):
        partes = self.path.split("/")
        if len(partes) == 3 and partes[1] == "redirige":
            self.send_response(302)
            self.send_header("Location", "/" + partes[2])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if len(partes) == 3 and partes[1] == "goteo":
            datos = self.anunciar(partes[2])
            try:
                for i in range(len(datos)):
                    self.wfile.write(datos[i : i + 1])
                    self.wfile.flush()
                    time.sleep(0.4)
            except OSError:
                pass
            return
        if len(partes) == 3 and partes[1] == "largo":
            datos = self.anunciar(partes[2])
            self.wfile.write(datos + b"#sobra\n" * 1000)
            self.wfile.flush()
            self.close_connection = True
            return
        if len(partes) == 3 and partes[1] in ("medio", "parado"):
            datos = self.anunciar(partes[2])
            if partes[1] == "medio":
                self.wfile.write(datos[: len(datos) // 2])
                self.wfile.flush()
                self.close_connection = True
                return
            self.wfile.write(datos[:10])
            self.wfile.flush()
            time.sleep(3600)
            return
        super().do_GET()


autorizador = DummyAuthorizer()
autorizador.add_anonymous(raiz)


class Ftp(FTPHandler):
    authorizer = autorizador


ftp = FTPServer(("127.0.0.1", 0), Ftp)
http = ThreadingHTTPServer(("127.0.0.1", 0), Http)
http.daemon_threads = True
threading.Thread(target=ftp.serve_forever, daemon=True).start()
threading.Thread(target=http.serve_forever, daemon=True).start()
print("FTP %d HTTP %d" % (ftp.socket.getsockname()[1], http.server_address[1]), flush=True)
sys.stdin.read()

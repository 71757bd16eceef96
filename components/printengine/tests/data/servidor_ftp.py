#!/usr/bin/env python3
"""A local FTP server for the transfer tests.

Usage: servidor_ftp.py ROOT LOG
Serves ROOT read-only on 127.0.0.1 at a free port (printed on the first line
of stdout) to the user "zkq" with the password "clave". Each new connection
adds a line to LOG. Two file names misbehave on purpose: a RETR of
"LENTO.BIN" is never answered, and a RETR of "CORTADO.BIN" sends a little of
the file slowly and then drops the connection.
"""
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

ROOT, LOG = sys.argv[1], sys.argv[2]


class Datos(ThrottledDTPHandler):
    """Sends "CORTADO.BIN" at 16 KB/s, everything else at full speed."""

    @property
    def write_limit(self):
        fichero = getattr(self, "file_obj", None)
        nombre = getattr(fichero, "name", "") or ""
        return 16384 if os.path.basename(str(nombre)) == "CORTADO.BIN" else 0


class Manejador(FTPHandler):
    def on_connect(self):
        with open(LOG, "a") as f:
            f.write("CONNECT\n")

    def ftp_RETR(self, file):
        nombre = os.path.basename(file)
        if nombre == "LENTO.BIN":
            return None
        if nombre == "CORTADO.BIN":
            self.ioloop.call_later(0.5, self.close)
        return FTPHandler.ftp_RETR(self, file)


def main():
    autorizador = DummyAuthorizer()
    autorizador.add_user("zkq", "clave", ROOT, perm="elr")
    Manejador.authorizer = autorizador
    Manejador.dtp_handler = Datos
    servidor = FTPServer(("127.0.0.1", 0), Manejador)
    print(servidor.socket.getsockname()[1], flush=True)
    servidor.serve_forever()


if __name__ == "__main__":
    main()

-- 10-I definition database: the record formats of the 10-I data file, which
-- the main program reads, and the definitions of the 10-I print module.

.read comun/formatos_modulo.sql

-- The 10-I print module's parameters, messages and objects (DEC10I,
-- PERCEPTOR, PAGADOR, OTROS).
.read comun/modulo.sql

-- Print layout of the certificate (rows come with the printed copies).
.read comun/maquetas.sql

CREATE TABLE "PARTIDAS MAESTRO" (CONTADOR INTEGER, PARTIDA INTEGER, TIPO TEXT);
CREATE TABLE MI_BIBLIOTECAS_PDF_METAFILES (BIBLIOTECA TEXT, NUM_PAGINA INTEGER, FICHERO_WMF TEXT);

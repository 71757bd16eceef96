-- The letters' text lists: on the first page the allegations (L1) and the
-- documentation (L2), each continued on its annex page (ID_PAGINA_ADICIONAL)
-- at ADI_NUM_LINEAS lines a sheet; the annex pages' own lists (LA, LD) hold
-- as many lines a sheet, so the sheet count printed on the first page is
-- the number of annex sheets that follow.
INSERT INTO MI_DEFIMP_LISTAS (ID_DOCUMENTO, ID_PAGINA, ID_LISTA, CONTADOR, NUM_LINEAS, SALTO, ORIENTACION, ID_PAGINA_ADICIONAL, ADI_PX, ADI_PY, ADI_NUM_LINEAS, SUBL_NUMERO, SUBL_SALTO, SUBL_TIPO, CAMPO_LIBRE) VALUES
('REC', 'REC1', 'L1', 0, 14, 220, '', 'RECA', 610, 800, 52, 0, 0, 'SIMPLE', ''),
('REC', 'REC1', 'L2', 0, 6, 220, '', 'RECD', 610, 800, 52, 0, 0, 'SIMPLE', ''),
('REC', 'RECA', 'LA', 0, 52, 220, '', '', 0, 0, 52, 0, 0, 'SIMPLE', ''),
('REC', 'RECD', 'LD', 0, 52, 220, '', '', 0, 0, 52, 0, 0, 'SIMPLE', ''),
('REP', 'REP1', 'L1', 0, 14, 220, '', 'REPA', 610, 800, 52, 0, 0, 'SIMPLE', ''),
('REP', 'REP1', 'L2', 0, 6, 220, '', 'REPD', 610, 800, 52, 0, 0, 'SIMPLE', ''),
('REP', 'REPA', 'LA', 0, 52, 220, '', '', 0, 0, 52, 0, 0, 'SIMPLE', ''),
('REP', 'REPD', 'LD', 0, 52, 220, '', '', 0, 0, 52, 0, 0, 'SIMPLE', ''),
('REQ', 'REQ1', 'L1', 0, 14, 220, '', 'REQA', 610, 800, 52, 0, 0, 'SIMPLE', ''),
('REQ', 'REQ1', 'L2', 0, 6, 220, '', 'REQD', 610, 800, 52, 0, 0, 'SIMPLE', ''),
('REQ', 'REQA', 'LA', 0, 52, 220, '', '', 0, 0, 52, 0, 0, 'SIMPLE', ''),
('REQ', 'REQD', 'LD', 0, 52, 220, '', '', 0, 0, 52, 0, 0, 'SIMPLE', '');

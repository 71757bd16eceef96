-- The letters' text lists: on the first page the allegations (L1) and the
-- documentation (L2), each continued on its annex page (ID_PAGINA_ADICIONAL)
-- at ADI_NUM_LINEAS lines a sheet from ADI_PX, ADI_PY, so the sheet count
-- printed on the first page is the number of annex sheets that follow.
-- The concept (L3) and the organ (L4) take up to 120 characters: each is
-- printed on up to two lines of its box, with no annex page.
INSERT INTO MI_DEFIMP_LISTAS (ID_DOCUMENTO, ID_PAGINA, ID_LISTA, CONTADOR, NUM_LINEAS, SALTO, ORIENTACION, ID_PAGINA_ADICIONAL, ADI_PX, ADI_PY, ADI_NUM_LINEAS, SUBL_NUMERO, SUBL_SALTO, SUBL_TIPO, CAMPO_LIBRE) VALUES
('REC', 'REC1', 'L1', 0, 14, 220, '', 'RECA', 610, 1660, 52, 0, 0, 'SIMPLE', ''),
('REC', 'REC1', 'L2', 0, 6, 220, '', 'RECD', 610, 1660, 52, 0, 0, 'SIMPLE', ''),
('REP', 'REP1', 'L1', 0, 14, 220, '', 'REPA', 610, 1660, 52, 0, 0, 'SIMPLE', ''),
('REP', 'REP1', 'L2', 0, 6, 220, '', 'REPD', 610, 1660, 52, 0, 0, 'SIMPLE', ''),
('REQ', 'REQ1', 'L1', 0, 14, 220, '', 'REQA', 610, 1660, 52, 0, 0, 'SIMPLE', ''),
('REQ', 'REQ1', 'L2', 0, 6, 220, '', 'REQD', 610, 1660, 52, 0, 0, 'SIMPLE', ''),
('REC', 'REC1', 'L3', 0, 2, 185, '', '', 0, 0, 1, 0, 0, 'SIMPLE', ''),
('REC', 'REC1', 'L4', 0, 2, 185, '', '', 0, 0, 1, 0, 0, 'SIMPLE', ''),
('REP', 'REP1', 'L3', 0, 2, 185, '', '', 0, 0, 1, 0, 0, 'SIMPLE', ''),
('REP', 'REP1', 'L4', 0, 2, 185, '', '', 0, 0, 1, 0, 0, 'SIMPLE', ''),
('REQ', 'REQ1', 'L3', 0, 2, 185, '', '', 0, 0, 1, 0, 0, 'SIMPLE', ''),
('REQ', 'REQ1', 'L4', 0, 2, 185, '', '', 0, 0, 1, 0, 0, 'SIMPLE', '');

-- The letters' pages: the first page of each letter (ANEXO "N") and the
-- annex pages (ANEXO "S") that continue its allegations and documentation
-- when they do not fit; one background per page and language in _WMF.
INSERT INTO MI_DEFIMP_PAGINAS (ID_DOCUMENTO, ORDEN, ID_PAGINA, DES_CAS, DES_EUS, FIC_CAS, FIC_EUS, NUM_HOJA, ID_PAG_FTO_COMUN, ANEXO, ESPECIAL, VITAL, ORIENTACION, TAG, INICIO_DECLARACION, MARCAS) VALUES
('REQ', 1, 'REQ1', 'Contestación a requerimiento', 'Errekerimenduari erantzuna', 'REQ1C.SVG', 'REQ1E.SVG', '1', '', 'N', '', 'N', 'V', '', 'S', ''),
('REQ', 2, 'REQA', 'Anexo: alegaciones', 'Eranskina: alegazioak', 'REQAC.SVG', 'REQAE.SVG', '2', '', 'S', '', 'N', 'V', '', '', ''),
('REQ', 3, 'REQD', 'Anexo: documentación', 'Eranskina: dokumentazioa', 'REQDC.SVG', 'REQDE.SVG', '3', '', 'S', '', 'N', 'V', '', '', ''),
('REC', 1, 'REC1', 'Escrito de rectificación', 'Zuzenketa-idazkia', 'REC1C.SVG', 'REC1E.SVG', '1', '', 'N', '', 'N', 'V', '', 'S', ''),
('REC', 2, 'RECA', 'Anexo: alegaciones', 'Eranskina: alegazioak', 'RECAC.SVG', 'RECAE.SVG', '2', '', 'S', '', 'N', 'V', '', '', ''),
('REC', 3, 'RECD', 'Anexo: documentación', 'Eranskina: dokumentazioa', 'RECDC.SVG', 'RECDE.SVG', '3', '', 'S', '', 'N', 'V', '', '', ''),
('REP', 1, 'REP1', 'Recurso de reposición', 'Berraztertzeko errekurtsoa', 'REP1C.SVG', 'REP1E.SVG', '1', '', 'N', '', 'N', 'V', '', 'S', ''),
('REP', 2, 'REPA', 'Anexo: alegaciones', 'Eranskina: alegazioak', 'REPAC.SVG', 'REPAE.SVG', '2', '', 'S', '', 'N', 'V', '', '', ''),
('REP', 3, 'REPD', 'Anexo: documentación', 'Eranskina: dokumentazioa', 'REPDC.SVG', 'REPDE.SVG', '3', '', 'S', '', 'N', 'V', '', '', '');

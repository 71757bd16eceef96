-- Totals of the recipient list of document "180" (list PERCEPTORES): the
-- number of recipients, the declared base and the withholdings, which sum
-- up the list's rows.
INSERT INTO MI_TOTALES_LISTADOS (NUM_PARTIDA, MODELO) VALUES
(327, '180'),
(329, '180'),
(331, '180');

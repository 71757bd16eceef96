-- Filters of the form-115 selection list.
INSERT INTO PRESENTACION_COMBOS (ORDEN, NOMBRE, DES_CAS, DES_EUS, CAMPO_CODIGO, CAMPO_DESCRIPCION, OPCION_TODOS,
  ANCHURA) VALUES
(1, 'EJERCICIO', 'Ejercicio', 'Ekitaldia', 'EJERCICIO', 'EJERCICIO', 'S', 0),
(2, 'PERIODO', 'Periodo', 'Aldia', 'PER_COD', 'DES_PERIODO', 'S', 2000),
(3, 'PRESENTACION', 'Presentación', 'Aurkezpena', 'DESTINO', 'DES_DESTINO', 'S', 2000);

INSERT INTO MI_FORMATO_LOG (TIPO_REG, ORDEN, NOMBRE, TIPO_DATO, LONGITUD, CONTADOR, DEFINE_REG, VAL_DEF, DESCRIPCION, OBJETO, PROPIEDAD, TIPO_VISOR, OBLIGATORIO) VALUES
('ERROR', 10, 'CORRELATIVO', 'NUM', 7, '0', 'N', NULL, 'Número de la declaración o certificado', NULL, NULL, NULL, 'N'),
('ERROR', 20, 'SEPARADOR_1', 'TXT', 1, '0', 'N', NULL, 'Separador', NULL, NULL, NULL, 'N'),
('ERROR', 30, 'REFERENCIA', 'TXT', 13, '0', 'N', NULL, 'Referencia', NULL, NULL, NULL, 'N'),
('ERROR', 40, 'SEPARADOR_2', 'TXT', 1, '0', 'N', NULL, 'Separador', NULL, NULL, NULL, 'N'),
('ERROR', 50, 'CODIGO', 'TXT', 3, '0', 'N', NULL, 'Código del mensaje', NULL, NULL, NULL, 'N'),
('ERROR', 60, 'SEPARADOR_3', 'TXT', 1, '0', 'N', NULL, 'Separador', NULL, NULL, NULL, 'N'),
('ERROR', 70, 'TIPO_ERROR', 'TXT', 5, '0', 'N', NULL, 'Tipo (GRV, AVI, MEN)', NULL, NULL, NULL, 'N'),
('ERROR', 80, 'SEPARADOR_4', 'TXT', 1, '0', 'N', NULL, 'Separador', NULL, NULL, NULL, 'N'),
('ERROR', 90, 'DESCRIPCION_ERROR', 'TXT', 100, '0', 'N', NULL, 'Descripción', NULL, NULL, NULL, 'N');

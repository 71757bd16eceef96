-- Texts of the attached-documents module by group and number: CON the
-- module's own, CLS its letter classes, GRV and AVI the findings of a
-- letter's validation, PAN its windows.
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES
('AVI', 1, 'No ha escrito alegaciones ni documentación. ¿Desea continuar?', 'Ez duzu alegaziorik ez dokumentaziorik idatzi. Jarraitu nahi duzu?'),
('CLS', 1, 'Ya existe un escrito con ese número. No se ha grabado.', 'Badago zenbaki hori duen idazki bat. Ez da grabatu.'),
('CLS', 2, 'Recurso de reposición', 'Berraztertzeko errekurtsoa'),
('CLS', 3, 'Contestación a requerimiento', 'Errekerimenduari erantzuna'),
('CLS', 4, 'Escrito de rectificación', 'Zuzenketa-idazkia'),
('CON', 1, 'Documentos adjuntos', 'Dokumentu erantsiak'),
('GRV', 1, 'Falta un dato obligatorio', 'Derrigorrezko datu bat falta da'),
('GRV', 2, 'El NIF no es correcto', 'IFZ ez da zuzena'),
('GRV', 3, 'La cuenta bancaria no es correcta', 'Banku-kontua ez da zuzena'),
('GRV', 4, 'Debe marcar uno, y solo uno, de los actos recurridos.', 'Errekurritutako egintzetatik bat, eta bakarra, markatu behar duzu.'),
('GRV', 6, 'El NIF del representante no puede ser el del contribuyente', 'Ordezkariaren IFZ ezin da zergadunarena izan'),
('PAN', 3, 'Ordenar por NIF', 'IFZren arabera ordenatu'),
('PAN', 4, 'Ordenar por nombre', 'Izenaren arabera ordenatu'),
('PAN', 5, 'Contestaciones a requerimientos', 'Errekerimenduei erantzunak'),
('PAN', 6, 'Escritos guardados:', 'Gordetako idazkiak:'),
('PAN', 7, 'Escritos de rectificación', 'Zuzenketa-idazkiak'),
('PAN', 8, 'Escritos guardados:', 'Gordetako idazkiak:'),
('PAN', 9, 'Recursos de reposición', 'Berraztertzeko errekurtsoak'),
('PAN', 10, 'Escritos guardados:', 'Gordetako idazkiak:'),
('PAN', 11, 'Alegaciones', 'Alegazioak'),
('PAN', 12, 'Documentación', 'Dokumentazioa'),
('PAN', 13, 'Aceptar', 'Ados'),
('PAN', 14, 'Cancelar', 'Utzi'),
('PAN', 25, 'Listado de escritos', 'Idazkien zerrenda');

-- Captions of the letter windows in Spanish and Basque, by window, control
-- and index (-1: a control outside a control array), ordered by window.
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
('F_RECTIF', 'F_RECTIF', -1, 'Escrito de rectificación', 'Zuzenketa-idazkia', 'FORM'),
('F_RECTIF', 'cmd', 5, 'Salir', 'Irten', 'BOTON'),
('F_RECTIF', 'lbl', 0, 'Datos de la rectificación', 'Zuzenketaren datuak', 'LABEL'),
('F_RECTIF', 'lbl', 1, 'Contribuyente y representante', 'Zergaduna eta ordezkaria', 'LABEL'),
('F_RECTIF', 'lbl', 2, 'Alegaciones', 'Alegazioak', 'LABEL'),
('F_RECTIF', 'lbl', 3, 'Documentación', 'Dokumentazioa', 'LABEL'),
('F_RECURSO', 'F_RECURSO', -1, 'Recurso de reposición', 'Berraztertzeko errekurtsoa', 'FORM'),
('F_RECURSO', 'cmd', 6, 'Salir', 'Irten', 'BOTON'),
('F_RECURSO', 'lbl', 0, 'Recurrente y representante', 'Errekurtsogilea eta ordezkaria', 'LABEL'),
('F_RECURSO', 'lbl', 1, 'Identificación del acto recurrido', 'Errekurritutako egintza', 'LABEL'),
('F_RECURSO', 'lbl', 2, 'Alegaciones', 'Alegazioak', 'LABEL'),
('F_RECURSO', 'lbl', 3, 'Documentación', 'Dokumentazioa', 'LABEL'),
('F_RECURSO', 'lbl', 4, 'Solicitud de suspensión', 'Etetea eskatzea', 'LABEL'),
('F_REQUER', 'F_REQUER', -1, 'Contestación a requerimiento', 'Errekerimenduari erantzuna', 'FORM'),
('F_REQUER', 'cmd', 5, 'Salir', 'Irten', 'BOTON'),
('F_REQUER', 'lbl', 0, 'Datos del requerimiento', 'Errekerimenduaren datuak', 'LABEL'),
('F_REQUER', 'lbl', 1, 'Contribuyente y representante', 'Zergaduna eta ordezkaria', 'LABEL'),
('F_REQUER', 'lbl', 2, 'Alegaciones', 'Alegazioak', 'LABEL'),
('F_REQUER', 'lbl', 3, 'Documentación', 'Dokumentazioa', 'LABEL');

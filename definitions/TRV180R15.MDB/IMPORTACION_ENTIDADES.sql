-- Declarants (records "1" of the import format) and their recipients
-- (records "2"); the declarant asks what to do with the recipients of a
-- declarant the program already holds.
INSERT INTO IMPORTACION_ENTIDADES (ENTIDAD, DES_CAS, DES_EUS, DES_PLURAL_CAS, DES_PLURAL_EUS, PADRE, LISTA_MSG_CAS,
  LISTA_MSG_EUS, LISTA_CODIGO, LISTA_CAMPO, TIPO_REGISTRO, RECHAZO_CAS, RECHAZO_EUS, FRASE1_CAS, FRASE2_CAS, FRASE3_CAS,
  FRASE4_CAS, FRASE1_EUS, FRASE2_EUS, FRASE3_EUS, FRASE4_EUS, ENTIDAD_ASOCIADA, ORDEN) VALUES
('DECLARANTE', 'Declarante', 'Aitortzailea', 'Declarantes', 'Aitortzaileak', 'DECLARANTE', 'Declarantes del programa',
 'Programako aitortzaileak', 'LST_DECLARANTE', 'NIF', '1',
 'Declarante rechazado: no se importan ni él ni sus perceptores.',
 'Aitortzailea baztertuta: ez da inportatzen ez hura ez haren hartzaileak.',
 'Algunos declarantes del fichero ya existen en el programa.',
 '¿Qué desea hacer con los perceptores de esos declarantes?',
 'Añadir los perceptores del fichero a los que ya tiene el programa.',
 'Sustituir los perceptores que tiene el programa por los del fichero.',
 'Fitxategiko aitortzaile batzuk programan badaude jada.',
 'Zer egin nahi duzu aitortzaile horien hartzaileekin?',
 'Fitxategiko hartzaileak programak dituenei gehitu.',
 'Programak dituen hartzaileak fitxategikoekin ordeztu.',
 NULL, 1),
('PERCEPTOR', 'Perceptor', 'Hartzailea', 'Perceptores', 'Hartzaileak', 'DECLARANTE', '', '', '', '', '2',
 'Perceptor rechazado: no se importa.',
 'Hartzailea baztertuta: ez da inportatzen.',
 '-', '-', '-', '-', '-', '-', '-', '-', NULL, 2);

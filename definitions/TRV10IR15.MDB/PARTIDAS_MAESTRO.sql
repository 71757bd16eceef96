-- Every counter that page "10I01" prints, with the box number of the
-- certificate's box records where it has one (0 otherwise) and its kind
-- (TX text, IM amount, FE date). The print engine joins the page's fields
-- to these rows: a counter missing here does not print.
INSERT INTO "PARTIDAS MAESTRO" (CONTADOR, PARTIDA, TIPO) VALUES
(301, 101, 'TX'),
(302, 102, 'TX'),
(303, 0, 'TX'),
(304, 0, 'TX'),
(305, 0, 'TX'),
(308, 0, 'TX'),
(310, 0, 'TX'),
(313, 0, 'TX'),
(334, 103, 'TX'),
(501, 111, 'TX'),
(502, 112, 'TX'),
(503, 0, 'TX'),
(512, 0, 'TX'),
(801, 0, 'TX'),
(803, 121, 'IM'),
(804, 122, 'IM'),
(805, 123, 'IM'),
(806, 124, 'IM'),
(807, 125, 'FE'),
(808, 126, 'FE'),
(901, 0, 'TX'),
(902, 0, 'TX'),
(903, 0, 'TX');

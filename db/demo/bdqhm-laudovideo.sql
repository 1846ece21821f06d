-- The video report desk: the doctors' shares of imaging exams (by payer kind and exam classification).
INSERT INTO cdpercprodmedico (pdmd_codigo, pdmd_medico, pdmd_tcp, pdmd_classif, pdmd_perc, pdmd_status)
VALUES (1, '0001', 'C', '003', 30, 'A');
INSERT INTO cdpercprodmedico (pdmd_codigo, pdmd_medico, pdmd_tcp, pdmd_classif, pdmd_perc, pdmd_status)
VALUES (2, '0001', 'P', '003', 50, 'A');
INSERT INTO cdpercprodmedico (pdmd_codigo, pdmd_medico, pdmd_tcp, pdmd_classif, pdmd_perc, pdmd_status)
VALUES (3, '0001', 'C', '003', 99, 'A');
INSERT INTO cdpercprodmedico (pdmd_codigo, pdmd_medico, pdmd_tcp, pdmd_classif, pdmd_perc, pdmd_status)
VALUES (4, '0002', 'C', '002', 20, 'A');

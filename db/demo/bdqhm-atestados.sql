-- The exam catalogue of the exam lookup (filled by another module of the suite), registered by two
-- physicians, and the own exam list of physician 0001.

INSERT INTO cdexamemedico (ex_registro, ex_nome, ex_medico, ex_classif) VALUES (1, 'HEMOGRAMA COMPLETO', '0001', 'LABORATORIO');
INSERT INTO cdexamemedico (ex_registro, ex_nome, ex_medico, ex_classif) VALUES (2, 'GLICEMIA DE JEJUM', '0001', 'LABORATORIO');
INSERT INTO cdexamemedico (ex_registro, ex_nome, ex_medico, ex_classif) VALUES (3, 'RX DE TORAX PA E PERFIL', '0002', 'IMAGEM');
INSERT INTO cdexamemedico (ex_registro, ex_nome, ex_medico, ex_classif) VALUES (4, 'ULTRASSONOGRAFIA ABDOMINAL TOTAL', '0002', 'IMAGEM');
INSERT INTO cdexamemedico (ex_registro, ex_nome, ex_medico, ex_classif) VALUES (5, 'ELETROCARDIOGRAMA', NULL, 'CARDIOLOGIA');

INSERT INTO cdrespanexo (rp_codigo, rp_exames) VALUES ('0001', 'Ferritina' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'Vitamina D ');

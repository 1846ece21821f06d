-- The suite's table of forms as the other modules keep it: rows of the billing and inpatient modules,
-- which this workstation never touches.
INSERT INTO cadform (frm_descricao, frm_form, frm_codigo, frm_modulo) VALUES ('&Faturamento', 'Faturamento1', 3, 'FAT');
INSERT INTO cadform (frm_descricao, frm_form, frm_codigo, frm_modulo) VALUES ('Contas a Receber', 'ContasaReceber1', 4, 'FAT');
INSERT INTO cadform (frm_descricao, frm_form, frm_codigo, frm_modulo) VALUES ('Internacoes', 'Internacoes1', 2, 'INT');

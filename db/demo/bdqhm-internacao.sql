-- Inpatient side: beds in every state and two open stays (both past their expected days; the second
-- with an unsettled minibar debt). Admitted more than 20 days ago, so the stay lookup's default
-- period still lists only the discharged stays.
INSERT INTO cdacomd (lt_codigo, lt_nome, LT_STATUS, lt_numero, lt_leito, lt_ccusto, lt_unidade, lt_ordem, lt_ativo, lt_estado, lt_pront)
VALUES ('004', 'APARTAMENTO 102', 'A', '04', '01', '03', '1', 4, '', '', '');
INSERT INTO cdacomd (lt_codigo, lt_nome, LT_STATUS, lt_numero, lt_leito, lt_ccusto, lt_unidade, lt_ordem, lt_ativo, lt_estado, lt_pront)
VALUES ('005', 'APARTAMENTO 103', 'A', '05', '01', '03', '1', 5, '', 'O', '0000004');
INSERT INTO cdacomd (lt_codigo, lt_nome, LT_STATUS, lt_numero, lt_leito, lt_ccusto, lt_unidade, lt_ordem, lt_ativo, lt_estado, lt_pront)
VALUES ('006', 'SUITE 301', 'S', '06', '01', '03', '1', 6, '', 'M', '');
INSERT INTO cdacomd (lt_codigo, lt_nome, LT_STATUS, lt_numero, lt_leito, lt_ccusto, lt_unidade, lt_ordem, lt_ativo, lt_estado, lt_pront)
VALUES ('007', 'ENFERMARIA 202 LEITO 1', 'E', '07', '01', '03', '1', 7, '', 'A', '');
INSERT INTO cdacomd (lt_codigo, lt_nome, LT_STATUS, lt_numero, lt_leito, lt_ccusto, lt_unidade, lt_ordem, lt_ativo, lt_estado, lt_pront)
VALUES ('008', 'ENFERMARIA 202 LEITO 2', 'E', '07', '02', '03', '1', 8, '', 'R', '');
INSERT INTO cdacomd (lt_codigo, lt_nome, LT_STATUS, lt_numero, lt_leito, lt_ccusto, lt_unidade, lt_ordem, lt_ativo, lt_estado, lt_pront)
VALUES ('009', 'BERCARIO 01', 'B', '09', '01', '03', '1', 9, 'I', 'V', '');
INSERT INTO cdacomd (lt_codigo, lt_nome, LT_STATUS, lt_numero, lt_leito, lt_ccusto, lt_unidade, lt_ordem, lt_ativo, lt_estado, lt_pront)
VALUES ('010', 'ISOLAMENTO 01', 'A', '10', '01', '03', '1', 10, NULL, 'V', '');
INSERT INTO cdacomd (lt_codigo, lt_nome, LT_STATUS, lt_numero, lt_leito, lt_ccusto, lt_unidade, lt_ordem, lt_ativo, lt_estado, lt_pront)
VALUES ('011', 'APARTAMENTO 104', 'A', '11', '01', '03', '1', 11, '', 'O', '0000005');
INSERT INTO cdacomd (lt_codigo, lt_nome, LT_STATUS, lt_numero, lt_leito, lt_ccusto, lt_unidade, lt_ordem, lt_ativo, lt_estado, lt_pront)
VALUES ('012', 'APARTAMENTO EXECUTIVO DO ANEXO', 'S', '12', '01', '03', '1', 12, '', 'V', '');

INSERT INTO cdprt (pc_pront, pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_uf, pc_sexo, pc_dtnas, pc_medico, pc_conv,
  pc_dtadm, pc_hradm, pc_dtcad, pc_usuario, pc_ccusto, pc_acomod, pc_leito, pc_proced, pc_prevint, pc_vlcaucao, pc_texto,
  pc_dtalta, pc_obsac, pc_vlfrigo, pc_caixapgfrigo)
VALUES ('0000004', '000002', 'JOSE CARLOS PEREIRA', 'AV. ANDRADE NEVES, 1500', 'CASTELO', 'CAMPINAS', 'SP', 'M',
  DATE '1965-07-22', '0001', '01', CURRENT_DATE - 25, '14:00', CURRENT_DATE - 25, 'REC', '03', '005',
  'APARTAMENTO 103 No: 05 Lt: 01', '0004', 5, 0, 'Fator RH: O+', NULL, '', 0, '');
INSERT INTO cdprt (pc_pront, pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_uf, pc_sexo, pc_dtnas, pc_medico, pc_conv,
  pc_dtadm, pc_hradm, pc_dtcad, pc_usuario, pc_ccusto, pc_acomod, pc_leito, pc_proced, pc_prevint, pc_vlcaucao, pc_texto,
  pc_dtalta, pc_obsac, pc_tiss_carater, pc_tiss_tipoint, pc_vlfrigo, pc_caixapgfrigo)
VALUES ('0000005', '000004', 'PEDRO HENRIQUE ALMEIDA', 'RUA BARAO DE JAGUARA, 900', 'CENTRO', 'CAMPINAS', 'SP', 'M',
  DATE '1980-02-10', '0001', '02', CURRENT_DATE - 22, '09:40', CURRENT_DATE - 22, 'REC', '03', '011',
  'APARTAMENTO 104 No: 11 Lt: 01', '0005', 2, 500, 'PACIENTE ALERGICO A DIPIRONA', NULL, 'ISOLAMENTO ', 'U', '2',
  1234.5, '');

ALTER SEQUENCE contador_prontuario RESTART WITH 10;

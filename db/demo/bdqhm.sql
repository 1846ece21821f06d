-- Demonstration data of the main database: a small clinic with three professionals,
-- ten patients and today's agenda of the physician 0001. Visit dates are CURRENT_DATE,
-- so the agenda is always "today" whenever the database is created.
-- Logins: ADM / ADMIN (administrator), MED / MED01 (physician 0001), REC / REC01 (reception).

-- Company --------------------------------------------------------------------------------
INSERT INTO empresa (EMP_RAZAO, EMP_CIDADE, EMP_BAIRRO, EMP_NUMERO, EMP_CNES, EMP_SIGLA, EMP_INSCM, EMP_INSCE,
  EMP_ENDERECO, EMP_CODCID, EMP_CEP, EMP_UF, EMP_CGC, EMP_FONE, EMP_BASEDADOS, EMP_BASESISTEMA, EMP_EMAIL,
  EMP_BASEREL, EMP_VALIDACONVENIO, EMP_REMESSACONVENIO)
VALUES ('CLINICA SAO LUCAS', 'CAMPINAS', 'CAMBUI', '1200', '2345678', 'CSL', '12345678', '24412345611',
  'AV. JOSE DE SOUZA CAMPOS', '3509502', '13025320', 'SP', '45872391000172', '(19)3232-1000', 'BDQHM',
  '\sistema\qhm\', 'contato@clinicasaolucas.com.br', '', 'N', 'N');

-- Catalogues -------------------------------------------------------------------------------
INSERT INTO cdccusto (cc_codigo, cc_nome, CC_RESP) VALUES ('01', 'AMBULATORIO', 'ANA SOUZA');
INSERT INTO cdccusto (cc_codigo, cc_nome, CC_RESP) VALUES ('02', 'PRONTO ATENDIMENTO', 'CARLOS ALBERTO LIMA');
INSERT INTO cdccusto (cc_codigo, cc_nome, CC_RESP) VALUES ('03', 'INTERNACAO', 'CARLOS ALBERTO LIMA');
INSERT INTO cdccusto (cc_codigo, cc_nome, CC_RESP) VALUES ('04', 'CENTRO DE DIAGNOSTICO', 'MARCIA REGINA COSTA');
INSERT INTO cdccusto (cc_codigo, cc_nome, CC_RESP) VALUES ('05', 'ALMOXARIFADO', 'ADMINISTRADOR');

INSERT INTO cdsetor (st_codigo, st_nome) VALUES ('001', 'RECEPCAO');
INSERT INTO cdsetor (st_codigo, st_nome) VALUES ('002', 'CONSULTORIOS');
INSERT INTO cdsetor (st_codigo, st_nome) VALUES ('003', 'PRONTO SOCORRO');
INSERT INTO cdsetor (st_codigo, st_nome) VALUES ('004', 'DIAGNOSTICO POR IMAGEM');
INSERT INTO cdsetor (st_codigo, st_nome) VALUES ('005', 'POSTO DE ENFERMAGEM');
INSERT INTO cdsetor (st_codigo, st_nome) VALUES ('020', 'CENTRAL DE AGENDAMENTO');

INSERT INTO cdespec (esp_codigo, esp_nome) VALUES ('001', 'CLINICA MEDICA');
INSERT INTO cdespec (esp_codigo, esp_nome) VALUES ('002', 'PEDIATRIA');
INSERT INTO cdespec (esp_codigo, esp_nome) VALUES ('003', 'OFTALMOLOGIA');
INSERT INTO cdespec (esp_codigo, esp_nome) VALUES ('004', 'CARDIOLOGIA');
INSERT INTO cdespec (esp_codigo, esp_nome) VALUES ('005', 'GINECOLOGIA E OBSTETRICIA');

INSERT INTO cdcidade (cd_codigo, cd_nome, CD_UF) VALUES (3509502, 'CAMPINAS', 'SP');
INSERT INTO cdcidade (cd_codigo, cd_nome, CD_UF) VALUES (3550308, 'SAO PAULO', 'SP');
INSERT INTO cdcidade (cd_codigo, cd_nome, CD_UF) VALUES (3552403, 'SUMARE', 'SP');
INSERT INTO cdcidade (cd_codigo, cd_nome, CD_UF) VALUES (3519071, 'HORTOLANDIA', 'SP');
INSERT INTO cdcidade (cd_codigo, cd_nome, CD_UF) VALUES (3556206, 'VALINHOS', 'SP');
INSERT INTO cdcidade (cd_codigo, cd_nome, CD_UF) VALUES (3556701, 'VINHEDO', 'SP');

INSERT INTO cdconv (cv_codigo, cv_nome, cv_inativo, CV_ANS, cv_cnpj, CV_CONTATO, CV_FONE, CV_VALOR, CV_VALOREXTRA,
  CV_HORAINICIAL, CV_HORAFINAL, CV_VALIDCONS, CV_CALCDIGITO, cv_seqr, CV_CONVENIO, cv_exibe,
  CV_TABMED, CV_TABMAT, CV_TABEXM, CV_TABTAX, CV_TABPRF, CV_TABNUT)
VALUES ('01', 'PARTICULAR', '', '', '', '', '', 250, 350, '07:00', '19:00', '30', '', 0, 'N', 'S',
  '001', '001', '001', '001', '001', '001');
-- The guide counter holds the last guide number drawn: the walk-ins below took 1001 to 1004.
INSERT INTO cdconv (cv_codigo, cv_nome, cv_inativo, CV_ANS, cv_cnpj, CV_CONTATO, CV_FONE, CV_VALOR, CV_VALOREXTRA,
  CV_HORAINICIAL, CV_HORAFINAL, CV_VALIDCONS, CV_CALCDIGITO, cv_seqr, CV_CONVENIO, cv_exibe,
  CV_TABMED, CV_TABMAT, CV_TABEXM, CV_TABTAX, CV_TABPRF, CV_TABNUT)
VALUES ('02', 'UNIMED CAMPINAS', '', '335690', '60446948000105', 'CENTRAL DE AUTORIZACOES', '(19)3731-2000',
  120, 180, '07:00', '19:00', '30', '', 1004, 'S', 'N', '002', '002', '002', '002', '002', '002');
INSERT INTO cdconv (cv_codigo, cv_nome, cv_inativo, CV_ANS, cv_cnpj, CV_CONTATO, CV_FONE, CV_VALOR, CV_VALOREXTRA,
  CV_HORAINICIAL, CV_HORAFINAL, CV_VALIDCONS, CV_CALCDIGITO, cv_seqr, CV_CONVENIO, cv_exibe,
  CV_TABMED, CV_TABMAT, CV_TABEXM, CV_TABTAX, CV_TABPRF, CV_TABNUT)
VALUES ('03', 'BRADESCO SAUDE', '', '005711', '92306673000192', 'CREDENCIAMENTO', '(11)4004-2700',
  140, 200, '07:00', '19:00', '21', '', 0, 'S', 'N', '003', '003', '003', '003', '003', '003');
INSERT INTO cdconv (cv_codigo, cv_nome, cv_inativo, CV_ANS, cv_cnpj, CV_CONTATO, CV_FONE, CV_VALOR, CV_VALOREXTRA,
  CV_HORAINICIAL, CV_HORAFINAL, CV_VALIDCONS, CV_CALCDIGITO, cv_seqr, CV_CONVENIO, cv_exibe,
  CV_TABMED, CV_TABMAT, CV_TABEXM, CV_TABTAX, CV_TABPRF, CV_TABNUT)
VALUES ('04', 'SUS', '', '', '', 'SECRETARIA MUNICIPAL DE SAUDE', '(19)2116-0000',
  0, 0, '07:00', '19:00', '', '', 0, 'S', 'N', '004', '004', '004', '004', '004', '004');

INSERT INTO cdproced (pd_codigo, pd_nome, pd_classif, pd_inativo, pd_tipo, PD_DIAS, PD_TUSS)
VALUES ('0001', 'CONSULTA MEDICA', 'CONSULTA', '', 'N', 0, '10101012');
INSERT INTO cdproced (pd_codigo, pd_nome, pd_classif, pd_inativo, pd_tipo, PD_DIAS, PD_TUSS)
VALUES ('0002', 'CONSULTA EM PRONTO SOCORRO', 'CONSULTA', '', 'N', 0, '10101039');
INSERT INTO cdproced (pd_codigo, pd_nome, pd_classif, pd_inativo, pd_tipo, PD_DIAS, PD_TUSS)
VALUES ('0003', 'SUTURA DE PEQUENOS FERIMENTOS', 'PEQ. CIRURGIA', '', 'N', 0, '30101921');
INSERT INTO cdproced (pd_codigo, pd_nome, pd_classif, pd_inativo, pd_tipo, PD_DIAS, PD_TUSS)
VALUES ('0004', 'TRATAMENTO CLINICO DE PNEUMONIA', 'INTERNACAO', '', 'N', 5, '');
INSERT INTO cdproced (pd_codigo, pd_nome, pd_classif, pd_inativo, pd_tipo, PD_DIAS, PD_TUSS)
VALUES ('0005', 'APENDICECTOMIA', 'CIRURGIA', '', 'N', 2, '31003079');

INSERT INTO cdexame (ex_codigo, ex_nome, ex_titulo, ex_inativo, ex_labtexto, ex_classif, ex_classifexame, EX_PREVISAO, ex_postocoleta)
VALUES ('0001', 'CONSULTA EM CONSULTORIO', 'CONSULTA', '', NULL, 'CONSULTA', '001', '0', '001');
INSERT INTO cdexame (ex_codigo, ex_nome, ex_titulo, ex_inativo, ex_labtexto, ex_classif, ex_classifexame, EX_PREVISAO, ex_postocoleta)
VALUES ('0002', 'CONSULTA DE URGENCIA', 'CONSULTA', '', NULL, 'CONSULTA', '001', '0', '001');
INSERT INTO cdexame (ex_codigo, ex_nome, ex_titulo, ex_inativo, ex_labtexto, ex_classif, ex_classifexame, EX_MATCOLETA, EX_METODO, EX_PREVISAO, ex_postocoleta)
VALUES ('0003', 'HEMOGRAMA COMPLETO', 'HEMOGRAMA', '', 'L', 'LABORATORIO', '002', 'SANGUE', 'AUTOMATIZADO', '1', '001');
INSERT INTO cdexame (ex_codigo, ex_nome, ex_titulo, ex_inativo, ex_labtexto, ex_classif, ex_classifexame, EX_MATCOLETA, EX_METODO, EX_PREVISAO, ex_postocoleta)
VALUES ('0004', 'GLICEMIA DE JEJUM', 'GLICEMIA', '', 'L', 'LABORATORIO', '002', 'SORO', 'ENZIMATICO', '1', '001');
INSERT INTO cdexame (ex_codigo, ex_nome, ex_titulo, ex_inativo, ex_labtexto, ex_classif, ex_classifexame, EX_PREVISAO, ex_postocoleta)
VALUES ('0005', 'RAIO X DE TORAX PA E PERFIL', 'RADIOGRAFIA DE TORAX', '', 'T', 'RADIOLOGIA', '003', '2', '001');
INSERT INTO cdexame (ex_codigo, ex_nome, ex_titulo, ex_inativo, ex_labtexto, ex_classif, ex_classifexame, EX_PREVISAO, ex_postocoleta)
VALUES ('0006', 'ULTRASSONOGRAFIA DE ABDOMEN TOTAL', 'ULTRASSONOGRAFIA', '', 'U', 'ULTRASSOM', '003', '2', '001');
INSERT INTO cdexame (ex_codigo, ex_nome, ex_titulo, ex_inativo, ex_labtexto, ex_classif, ex_classifexame, EX_PREVISAO, ex_postocoleta)
VALUES ('0007', 'ELETROCARDIOGRAMA', 'ELETROCARDIOGRAMA', '', 'T', 'CARDIOLOGIA', '003', '1', '001');
INSERT INTO cdexame (ex_codigo, ex_nome, ex_titulo, ex_inativo, ex_labtexto, ex_classif, ex_classifexame, EX_PREVISAO, ex_postocoleta)
VALUES ('0008', 'ENDOSCOPIA DIGESTIVA ALTA', 'ENDOSCOPIA', '', 'T', 'ENDOSCOPIA', '003', '3', '001');
INSERT INTO cdexame (ex_codigo, ex_nome, ex_titulo, ex_inativo, ex_labtexto, ex_classif, ex_classifexame, EX_PREVISAO, ex_postocoleta)
VALUES ('0010', 'VIDEOENDOSCOPIA DIGESTIVA ALTA', 'VIDEOENDOSCOPIA', '', 'V', 'ENDOSCOPIA', '003', '1', '001');

INSERT INTO cdclassifexame (cex_codigo, cex_nome) VALUES ('001', 'CONSULTAS');
INSERT INTO cdclassifexame (cex_codigo, cex_nome) VALUES ('002', 'ANALISES CLINICAS');
INSERT INTO cdclassifexame (cex_codigo, cex_nome) VALUES ('003', 'DIAGNOSTICO POR IMAGEM E GRAFICOS');

INSERT INTO cdpostocoleta (ptcol_codigo, ptcol_nome) VALUES ('001', 'POSTO CENTRAL');
INSERT INTO cdpostocoleta (ptcol_codigo, ptcol_nome) VALUES ('002', 'POSTO VALINHOS');

INSERT INTO cddiag (cid_codigo, cid_nome, cid_as) VALUES ('A09', 'DIARREIA E GASTROENTERITE DE ORIGEM INFECCIOSA PRESUMIVEL', 'N');
INSERT INTO cddiag (cid_codigo, cid_nome, cid_as) VALUES ('E11', 'DIABETES MELLITUS NAO-INSULINO-DEPENDENTE', 'S');
INSERT INTO cddiag (cid_codigo, cid_nome, cid_as) VALUES ('E119', 'DIABETES MELLITUS NAO-INSULINO-DEPENDENTE - SEM COMPLICACOES', 'N');
INSERT INTO cddiag (cid_codigo, cid_nome, cid_as) VALUES ('H52', 'TRANSTORNOS DA REFRACAO E DA ACOMODACAO', 'N');
INSERT INTO cddiag (cid_codigo, cid_nome, cid_as) VALUES ('I10', 'HIPERTENSAO ESSENCIAL (PRIMARIA)', 'N');
INSERT INTO cddiag (cid_codigo, cid_nome, cid_as) VALUES ('J00', 'NASOFARINGITE AGUDA (RESFRIADO COMUM)', 'N');
INSERT INTO cddiag (cid_codigo, cid_nome, cid_as) VALUES ('J45', 'ASMA', 'N');
INSERT INTO cddiag (cid_codigo, cid_nome, cid_as) VALUES ('K29', 'GASTRITE E DUODENITE', 'N');
INSERT INTO cddiag (cid_codigo, cid_nome, cid_as) VALUES ('M545', 'DOR LOMBAR BAIXA', 'N');
INSERT INTO cddiag (cid_codigo, cid_nome, cid_as) VALUES ('R51', 'CEFALEIA', 'N');
INSERT INTO cddiag (cid_codigo, cid_nome, cid_as) VALUES ('Z000', 'EXAME MEDICO GERAL', 'N');

INSERT INTO cdprocedsus (pdsus_codigo, pdsus_nome, pdsus_visualiza) VALUES ('0301010064', 'CONSULTA MEDICA EM ATENCAO BASICA', 'S');
INSERT INTO cdprocedsus (pdsus_codigo, pdsus_nome, pdsus_visualiza) VALUES ('0301010072', 'CONSULTA MEDICA EM ATENCAO ESPECIALIZADA', 'S');
INSERT INTO cdprocedsus (pdsus_codigo, pdsus_nome, pdsus_visualiza) VALUES ('0301060029', 'ATENDIMENTO DE URGENCIA C/ OBSERVACAO ATE 24 HORAS EM ATENCAO ESPECIALIZADA', 'S');

INSERT INTO cdserv (SV_CODIGO, SV_NOME, SV_TPE, SV_CLASSIF, SV_TIPO, sv_inativo) VALUES ('0001', 'TAXA DE SALA DE PROCEDIMENTO', 'T', 'TAXAS', 'T', '');
INSERT INTO cdserv (SV_CODIGO, SV_NOME, SV_TPE, SV_CLASSIF, SV_TIPO, sv_inativo) VALUES ('0002', 'TAXA DE OBSERVACAO', 'T', 'TAXAS', 'T', '');
INSERT INTO cdserv (SV_CODIGO, SV_NOME, SV_TPE, SV_CLASSIF, SV_TIPO, sv_inativo) VALUES ('0003', 'DIARIA DE APARTAMENTO', 'D', 'DIARIAS', 'D', '');

INSERT INTO cdtabelatiss (TB_TABELA, TB_CODIGO, TB_NOME, TB_REGISTRO) VALUES ('ATENDIMENTO', '04', 'CONSULTA', 1);
INSERT INTO cdtabelatiss (TB_TABELA, TB_CODIGO, TB_NOME, TB_REGISTRO) VALUES ('ATENDIMENTO', '05', 'EXAME AMBULATORIAL', 2);
INSERT INTO cdtabelatiss (TB_TABELA, TB_CODIGO, TB_NOME, TB_REGISTRO) VALUES ('ACIDENTE', '0', 'TRABALHO', 3);
INSERT INTO cdtabelatiss (TB_TABELA, TB_CODIGO, TB_NOME, TB_REGISTRO) VALUES ('ACIDENTE', '1', 'TRANSITO', 4);
INSERT INTO cdtabelatiss (TB_TABELA, TB_CODIGO, TB_NOME, TB_REGISTRO) VALUES ('ACIDENTE', '2', 'OUTROS', 5);
INSERT INTO cdtabelatiss (TB_TABELA, TB_CODIGO, TB_NOME, TB_REGISTRO) VALUES ('DOENCA', 'A', 'AGUDA', 6);
INSERT INTO cdtabelatiss (TB_TABELA, TB_CODIGO, TB_NOME, TB_REGISTRO) VALUES ('DOENCA', 'C', 'CRONICA', 7);
INSERT INTO cdtabelatiss (TB_TABELA, TB_CODIGO, TB_NOME, TB_REGISTRO) VALUES ('CARATER', 'E', 'ELETIVO', 8);
INSERT INTO cdtabelatiss (TB_TABELA, TB_CODIGO, TB_NOME, TB_REGISTRO) VALUES ('CARATER', 'U', 'URGENCIA/EMERGENCIA', 9);
INSERT INTO cdtabelatiss (TB_TABELA, TB_CODIGO, TB_NOME, TB_REGISTRO) VALUES ('SAIDA', '11', 'ALTA CURADO', 10);
INSERT INTO cdtabelatiss (TB_TABELA, TB_CODIGO, TB_NOME, TB_REGISTRO) VALUES ('SAIDA', '12', 'ALTA MELHORADO', 11);
INSERT INTO cdtabelatiss (TB_TABELA, TB_CODIGO, TB_NOME, TB_REGISTRO) VALUES ('SAIDA', '14', 'ALTA A PEDIDO', 12);
INSERT INTO cdtabelatiss (TB_TABELA, TB_CODIGO, TB_NOME, TB_REGISTRO) VALUES ('SAIDA', '31', 'TRANSFERIDO PARA OUTRO ESTABELECIMENTO', 13);
INSERT INTO cdtabelatiss (TB_TABELA, TB_CODIGO, TB_NOME, TB_REGISTRO) VALUES ('SAIDA', '41', 'OBITO COM DECLARACAO DE OBITO', 14);
INSERT INTO cdtabelatiss (TB_TABELA, TB_CODIGO, TB_NOME, TB_REGISTRO) VALUES ('TPSAIDASADT', '5', 'ALTA', 15);

INSERT INTO cdcontatos (CT_REGISTRO, CT_NOME, ct_tipo, ct_contato, CT_END, CT_BAIRRO, CT_CIDADE, CT_CEP, CT_UF, CT_FONE, CT_PERCCONTATO, CT_PERCPARCERIA)
VALUES (1, 'FARMACIA POPULAR DO CAMBUI', 'C', 'SR. ROBERTO', 'RUA CORONEL QUIRINO, 500', 'CAMBUI', 'CAMPINAS', '13025000', 'SP', '(19)3251-4400', 5, 0);
INSERT INTO cdcontatos (CT_REGISTRO, CT_NOME, ct_tipo, ct_contato, CT_END, CT_BAIRRO, CT_CIDADE, CT_CEP, CT_UF, CT_FONE, CT_PERCCONTATO, CT_PERCPARCERIA)
VALUES (2, 'EMPRESA PARCEIRA LTDA', 'P', 'RH - SRA. TELMA', 'AV. BRASIL, 900', 'GUANABARA', 'CAMPINAS', '13073001', 'SP', '(19)3242-1100', 0, 10);

INSERT INTO cdchamadotipo (tp_registro, tp_nome) VALUES (1, 'ERRO NO SISTEMA');
INSERT INTO cdchamadotipo (tp_registro, tp_nome) VALUES (2, 'DUVIDA DE UTILIZACAO');
INSERT INTO cdchamadotipo (tp_registro, tp_nome) VALUES (3, 'IMPRESSORA');
INSERT INTO cdchamadotipo (tp_registro, tp_nome) VALUES (4, 'SOLICITACAO DE MELHORIA');

INSERT INTO cdacomd (lt_codigo, lt_nome, LT_STATUS, lt_numero, lt_leito, lt_ccusto, lt_unidade, lt_ordem, lt_ativo, lt_estado, lt_pront)
VALUES ('001', 'APARTAMENTO 101', 'A', '01', '01', '03', '1', 1, '', 'V', '');
INSERT INTO cdacomd (lt_codigo, lt_nome, LT_STATUS, lt_numero, lt_leito, lt_ccusto, lt_unidade, lt_ordem, lt_ativo, lt_estado, lt_pront)
VALUES ('002', 'ENFERMARIA 201 LEITO 1', 'E', '02', '01', '03', '1', 2, '', 'V', '');
INSERT INTO cdacomd (lt_codigo, lt_nome, LT_STATUS, lt_numero, lt_leito, lt_ccusto, lt_unidade, lt_ordem, lt_ativo, lt_estado, lt_pront)
VALUES ('003', 'ENFERMARIA 201 LEITO 2', 'E', '02', '02', '03', '1', 3, '', 'V', '');
INSERT INTO cdunidade (un_codigo, un_nome) VALUES ('1', 'UNIDADE DE INTERNACAO');

INSERT INTO cdreceita (rc_codigo, rc_nome, rc_titulo, rc_texto, rc_tipo, rc_dtcad, rc_usuario)
VALUES ('0001', 'AMOXICILINA ADULTO', 'USO ORAL',
  'AMOXICILINA 500MG ---------- 21 CAPSULAS' || ascii_char(13) || ascii_char(10) ||
  'TOMAR 1 CAPSULA DE 8 EM 8 HORAS POR 7 DIAS.', 'R', CURRENT_DATE, 'ADM');
INSERT INTO cdreceita (rc_codigo, rc_nome, rc_titulo, rc_texto, rc_tipo, rc_dtcad, rc_usuario)
VALUES ('0002', 'EXAMES DE ROTINA', 'SOLICITO', 'HEMOGRAMA COMPLETO' || ascii_char(13) || ascii_char(10) ||
  'GLICEMIA DE JEJUM' || ascii_char(13) || ascii_char(10) || 'COLESTEROL TOTAL E FRACOES', 'E', CURRENT_DATE, 'ADM');

INSERT INTO cdmedrec (mdrc_codigo, mdrc_nome, mdrc_grupo, mdrc_quimico, mdrc_viauso, mdrc_laborat, mdrc_posologia)
VALUES ('0001', 'DIPIRONA SODICA 500MG', 'ANALGESICO', 'DIPIRONA SODICA', 'ORAL', 'EMS', '1 COMPRIMIDO DE 6 EM 6 HORAS SE DOR OU FEBRE');
INSERT INTO cdmedrec (mdrc_codigo, mdrc_nome, mdrc_grupo, mdrc_quimico, mdrc_viauso, mdrc_laborat, mdrc_posologia)
VALUES ('0002', 'AMOXICILINA 500MG', 'ANTIBIOTICO', 'AMOXICILINA', 'ORAL', 'EUROFARMA', '1 CAPSULA DE 8 EM 8 HORAS POR 7 DIAS');
INSERT INTO cdmedrec (mdrc_codigo, mdrc_nome, mdrc_grupo, mdrc_quimico, mdrc_viauso, mdrc_laborat, mdrc_posologia)
VALUES ('0003', 'LOSARTANA POTASSICA 50MG', 'ANTI-HIPERTENSIVO', 'LOSARTANA POTASSICA', 'ORAL', 'MEDLEY', '1 COMPRIMIDO AO DIA');

INSERT INTO cdagendatelef (agtl_codigo, agtl_nome, agtl_end, agtl_bairro, agtl_cidade, agtl_contato, agtl_cep, agtl_uf,
  agtl_fone, agtl_email, agtl_obs, agtl_dtcad, agtl_medico)
VALUES (1, 'LABORATORIO ANALISE CAMPINAS', 'RUA BARAO DE JAGUARA, 1000', 'CENTRO', 'CAMPINAS', 'SRA. LUCIA', '13015000', 'SP',
  '(19)3231-0000', 'atendimento@labanalise.com.br', 'APOIO LABORATORIAL', CURRENT_DATE, '');
INSERT INTO cdagendatelef (agtl_codigo, agtl_nome, agtl_end, agtl_bairro, agtl_cidade, agtl_contato, agtl_cep, agtl_uf,
  agtl_fone, agtl_email, agtl_obs, agtl_dtcad, agtl_medico)
VALUES (2, 'MANUTENCAO DE EQUIPAMENTOS', 'AV. AQUIDABA, 300', 'CENTRO', 'CAMPINAS', 'SR. PAULO', '13015210', 'SP',
  '(19)3234-5566', '', 'RAIO X E ULTRASSOM', CURRENT_DATE, '');

-- The shared sheets live in one row, updated in place.
INSERT INTO cdplanilha (dc_consultorio, dc_particular) VALUES (NULL, NULL);

-- Users and professionals ------------------------------------------------------------------
INSERT INTO cadusu (US_CODIGO, US_NOME, US_SENHA, US_CCUSTO, US_RESP, US_ADM, US_MONITOR, us_daltonico, us_setor, us_tema)
VALUES ('ADM', 'ADMINISTRADOR', 'ADMIN', '01', '', 'S', 'N', 'N', '001', 'AlterMetro (internal)');
INSERT INTO cadusu (US_CODIGO, US_NOME, US_SENHA, US_CCUSTO, US_RESP, US_ADM, US_MONITOR, us_daltonico, us_setor, us_tema)
VALUES ('MED', 'DRA. ANA SOUZA', 'MED01', '01', '0001', 'N', 'N', 'N', '002', '');
INSERT INTO cadusu (US_CODIGO, US_NOME, US_SENHA, US_CCUSTO, US_RESP, US_ADM, US_MONITOR, us_daltonico, us_setor, us_tema)
VALUES ('REC', 'JULIANA PEREIRA', 'REC01', '01', '', 'N', 'N', 'N', '001', '');

INSERT INTO cdresp (rp_codigo, rp_nome, rp_end, rp_bairro, rp_cidade, rp_cep, rp_uf, rp_fone, rp_crm, rp_cpf, rp_status,
  rp_espec, rp_perc, rp_percexm, rp_percconsconv, rp_dtnascto, rp_ecivil, rp_celular, rp_carimbo, rp_iss, rp_conselho,
  rp_cbos, rp_cbos3, rp_inss, rp_inativo, RP_AG_BLOQUEIA,
  RP_AG_SEG, RP_AG_TER, RP_AG_QUA, RP_AG_QUI, RP_AG_SEX, RP_AG_SAB, RP_AG_DOM,
  RP_AG_SEG_MI, RP_AG_SEG_MF, RP_AG_SEG_TI, RP_AG_SEG_TF, RP_AG_TER_MI, RP_AG_TER_MF, RP_AG_TER_TI, RP_AG_TER_TF,
  RP_AG_QUA_MI, RP_AG_QUA_MF, RP_AG_QUA_TI, RP_AG_QUA_TF, RP_AG_QUI_MI, RP_AG_QUI_MF, RP_AG_QUI_TI, RP_AG_QUI_TF,
  RP_AG_SEX_MI, RP_AG_SEX_MF, RP_AG_SEX_TI, RP_AG_SEX_TF, RP_AG_CONV)
VALUES ('0001', 'ANA SOUZA', 'RUA MARIA MONTEIRO, 850', 'CAMBUI', 'CAMPINAS', '13025151', 'SP', '1932541100', '123456',
  '52998224725', 'F', '001', 0, 0, 0, DATE '1978-06-12', 'C', '(19)99876-5432',
  'DRA. ANA SOUZA' || ascii_char(13) || ascii_char(10) || 'CLINICA MEDICA' || ascii_char(13) || ascii_char(10) || 'CRM-SP 123456',
  '4', 'CRM', '', '225125', 'N', '', 'N',
  'S', 'S', 'S', 'S', 'S', 'N', 'N',
  '08:00', '12:00', '14:00', '18:00', '08:00', '12:00', '14:00', '18:00',
  '08:00', '12:00', '14:00', '18:00', '08:00', '12:00', '14:00', '18:00',
  '08:00', '12:00', '  :  ', '  :  ', '01,02,03,04');
INSERT INTO cdresp (rp_codigo, rp_nome, rp_end, rp_bairro, rp_cidade, rp_cep, rp_uf, rp_fone, rp_crm, rp_cpf, rp_status,
  rp_espec, rp_perc, rp_percexm, rp_percconsconv, rp_dtnascto, rp_ecivil, rp_carimbo, rp_iss, rp_conselho,
  rp_cbos, rp_cbos3, rp_inss, rp_inativo)
VALUES ('0002', 'CARLOS ALBERTO LIMA', 'RUA GUILHERME DA SILVA, 120', 'CAMBUI', 'CAMPINAS', '13025220', 'SP', '1932542200', '234567',
  '11144477735', 'M', '002', 0, 0, 0, DATE '1970-02-03', 'C',
  'DR. CARLOS ALBERTO LIMA' || ascii_char(13) || ascii_char(10) || 'PEDIATRIA' || ascii_char(13) || ascii_char(10) || 'CRM-SP 234567',
  '3', 'CRM', '', '225124', 'N', '');
INSERT INTO cdresp (rp_codigo, rp_nome, rp_end, rp_bairro, rp_cidade, rp_cep, rp_uf, rp_fone, rp_crm, rp_cpf, rp_status,
  rp_espec, rp_perc, rp_percexm, rp_percconsconv, rp_dtnascto, rp_ecivil, rp_carimbo, rp_iss, rp_conselho,
  rp_cbos, rp_cbos3, rp_inss, rp_inativo)
VALUES ('0003', 'MARCIA REGINA COSTA', 'AV. NORTE SUL, 1500', 'GUANABARA', 'CAMPINAS', '13073000', 'SP', '1932543300', '345678',
  '28796531266', 'F', '003', 0, 0, 0, DATE '1982-10-25', 'S',
  'DRA. MARCIA REGINA COSTA' || ascii_char(13) || ascii_char(10) || 'OFTALMOLOGIA' || ascii_char(13) || ascii_char(10) || 'CRM-SP 345678',
  '2', 'CRM', '', '225265', 'N', '');

INSERT INTO cdprecoconsulta (prc_conv, prc_medico, prc_valor) VALUES ('02', '0001', 150);
INSERT INTO cdprecoconsulta (prc_conv, prc_medico, prc_valor) VALUES ('01', '0003', 300);

-- System parameters ------------------------------------------------------------------------
INSERT INTO cadprm (PRM_01, PRM_02, PRM_03, PRM_04, PRM_05, PRM_06, PRM_07, PRM_08, PRM_09, PRM_10, PRM_11, PRM_12, PRM_13,
  PRM_14, PRM_15, PRM_16, PRM_17, PRM_18, PRM_25, PRM_34, PRM_36, PRM_37, PRM_38, PRM_39, PRM_40, PRM_41, PRM_42, PRM_43,
  PRM_44, PRM_45, PRM_47, PRM_48, PRM_49, PRM_50, PRM_51, PRM_52, PRM_53, PRM_70, PRM_71, PRM_72, PRM_83, PRM_84,
  PRM_90, PRM_91, PRM_92, PRM_93, PRM_MODCOMPEXAME, PRM_GERACAIXA, PRM_CDENT, PRM_CDSAI, PRM_CDCAIXA, PRM_CNES,
  PRM_CC_ALMOX, PRM_DATABASE, PRM_HOSTNAME, PRM_USER, PRM_PASSWORD, PRM_CONVENIOINTERNET, PRM_CONFIRMA_CONSULTA,
  PRM_TEXTO_CONSULTA, PRM_CANCELA_CONSULTA, PRM_TEXTO_CANCELA, PRM_FTP_HOST, PRM_FTP_USU, PRM_FTP_SENHA, PRM_FTP_PASTA,
  PRM_ESCALA, PRM_CNS, PRM_DESCONTOREQUISICAO, PRM_SMSUSUARIO, PRM_SMSSENHA, PRM_SMSNUMERO,
  L_INI, ESPACONOME, QTMARGEM, L_NOMETEXTO, L_TEXTOCARIMBO, ESPACOCARIMBO, ESPACODATA, L_DATACARIMBO, FONTE,
  TAMFONTEREC, REC_REG_LINHA, REC_REG_MARGEM, REC_REG_LINHAV, REC_REG_MARGEMV)
VALUES ('', '', '0001,0002', 'N', 'N', 'N', 'CLINICA SAO LUCAS', 'AV. JOSE DE SOUZA CAMPOS, 1200', 'N',
  '45.872.391/0001-72 CAMPINAS SP', '01', 'N', 'N',
  2, '01', '01', 99, 0, '', '', 'S', 'N', 'Arial', '', '', '', '', '',
  '', '', '', '01', '02', '01', '01', '01', '01', '', '', 'N', 'N', '',
  '00001', '', '', '', '01', 'N', 'N', '', '', '2345678',
  '05', '', '', '', '', '', 'CONFIRMACAO DE CONSULTA',
  'Sua consulta na CLINICA SAO LUCAS esta confirmada.', 'CANCELAMENTO DE CONSULTA',
  'Sua consulta na CLINICA SAO LUCAS foi cancelada.', '', '', '', '',
  'ESCALA DE PLANTAO - PRONTO ATENDIMENTO' || ascii_char(13) || ascii_char(10) ||
  '&PLANTAO: DR. CARLOS ALBERTO LIMA (PEDIATRIA) E DRA. ANA SOUZA (CLINICA MEDICA) - RAMAL 210',
  '', 0, '', '', '',
  6, 5, 5, 2, 25, 40, 30, 2, 'Arial',
  11, 65, 670, 650, 650);

-- Patients ---------------------------------------------------------------------------------
-- No date is stored as 30/12/1899 (pc_ultcon, pc_ultint).
INSERT INTO cdpac (pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_uf, pc_cep, pc_ecivil, pc_sexo, pc_nat, pc_cor, pc_prof,
  pc_fone, pc_ident, pc_cpf, pc_dtnas, pc_resp, pc_pai, pc_mae, pc_email, pc_medpac, pc_medico, pc_conv, pc_matconv, pc_plconv,
  pc_validconv, pc_iniciais, pc_cns, pc_cdcidade, pc_dtcad, pc_usuario, pc_ultmov, pc_ccusto, PC_ATIVO, pc_celular,
  pc_ultcon, pc_horacon, pc_ultint, pc_hfam, pc_antecedente)
VALUES ('000001', 'MARIA APARECIDA DOS SANTOS', 'RUA DOS BANDEIRANTES, 310', 'CAMBUI', 'CAMPINAS', 'SP', '13024010', 'C', 'F', 'SP',
  'BRANCA', 'APOSENTADA', '(19)3252-1010', '123456789', '39481726509', DATE '1958-03-14', '', 'JOAO DOS SANTOS', 'ROSA MARIA DOS SANTOS',
  'maria.santos@email.com.br', '', '0001', '02', '00123456789012345', 'ESPECIAL', CURRENT_DATE + 365, 'MADS', '', '3509502',
  CURRENT_DATE - 400, 'REC', CURRENT_DATE, '01', 'S', '(19)99111-2233', CURRENT_DATE, '08:00', DATE '1899-12-30',
  'MAE HIPERTENSA. PAI DIABETICO.', 'HIPERTENSAO ARTERIAL HA 10 ANOS.');
INSERT INTO cdpac (pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_uf, pc_cep, pc_ecivil, pc_sexo, pc_nat, pc_cor, pc_prof,
  pc_fone, pc_ident, pc_cpf, pc_dtnas, pc_resp, pc_pai, pc_mae, pc_email, pc_medpac, pc_medico, pc_conv, pc_matconv, pc_plconv,
  pc_validconv, pc_iniciais, pc_cns, pc_cdcidade, pc_dtcad, pc_usuario, pc_ultmov, pc_ccusto, PC_ATIVO, pc_celular,
  pc_ultcon, pc_horacon, pc_ultint)
VALUES ('000002', 'JOSE CARLOS PEREIRA', 'AV. ANDRADE NEVES, 1500', 'CASTELO', 'CAMPINAS', 'SP', '13070001', 'C', 'M', 'MG',
  'PARDA', 'COMERCIANTE', '(19)3241-2020', '234567890', '41827365919', DATE '1965-07-22', '', 'SEBASTIAO PEREIRA', 'LUZIA PEREIRA',
  '', '', '0001', '01', '', '', NULL, 'JCP', '', '3509502',
  CURRENT_DATE - 200, 'REC', CURRENT_DATE, '01', 'S', '(19)99222-3344', CURRENT_DATE, '08:30', DATE '1899-12-30');
INSERT INTO cdpac (pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_uf, pc_cep, pc_ecivil, pc_sexo, pc_nat, pc_cor, pc_prof,
  pc_fone, pc_ident, pc_cpf, pc_dtnas, pc_resp, pc_pai, pc_mae, pc_email, pc_medpac, pc_medico, pc_conv, pc_matconv, pc_plconv,
  pc_validconv, pc_iniciais, pc_cns, pc_cdcidade, pc_dtcad, pc_usuario, pc_ultmov, pc_ccusto, PC_ATIVO, pc_celular,
  pc_ultcon, pc_horacon, pc_ultint)
VALUES ('000003', 'ANA BEATRIZ OLIVEIRA LIMA', 'RUA ANTONIO LAPA, 45', 'CAMBUI', 'CAMPINAS', 'SP', '13025240', 'S', 'F', 'SP',
  'BRANCA', 'ESTUDANTE', '(19)3253-3030', '345678901', '50619238470', DATE '1990-11-05', '', 'MARCOS LIMA', 'SANDRA OLIVEIRA LIMA',
  'anabeatriz@email.com.br', '', '0001', '03', '7770001234', 'NACIONAL', CURRENT_DATE + 200, 'ABOL', '', '3509502',
  CURRENT_DATE - 90, 'REC', CURRENT_DATE, '01', 'S', '(19)99333-4455', CURRENT_DATE - 15, '09:15', DATE '1899-12-30');
INSERT INTO cdpac (pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_uf, pc_cep, pc_ecivil, pc_sexo, pc_nat, pc_cor, pc_prof,
  pc_fone, pc_ident, pc_cpf, pc_dtnas, pc_resp, pc_pai, pc_mae, pc_email, pc_medpac, pc_medico, pc_conv, pc_matconv, pc_plconv,
  pc_validconv, pc_iniciais, pc_cns, pc_cdcidade, pc_dtcad, pc_usuario, pc_ultmov, pc_ccusto, PC_ATIVO, pc_escola, pc_celular,
  pc_ultcon, pc_horacon, pc_ultint)
VALUES ('000004', 'PEDRO HENRIQUE ALMEIDA', 'RUA PAULA BUENO, 700', 'TAQUARAL', 'CAMPINAS', 'SP', '13076050', 'S', 'M', 'SP',
  'BRANCA', 'ESTUDANTE', '(19)3254-4040', '', '', DATE '2016-02-10', 'CAMILA ALMEIDA', 'RICARDO ALMEIDA', 'CAMILA ALMEIDA',
  '', '', '0002', '02', '00123456789054321', 'ESPECIAL', CURRENT_DATE + 365, 'PHA', '', '3509502',
  CURRENT_DATE - 60, 'REC', CURRENT_DATE, '01', 'S', 'S', '(19)99444-5566', CURRENT_DATE - 60, '10:00', DATE '1899-12-30');
INSERT INTO cdpac (pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_uf, pc_cep, pc_ecivil, pc_sexo, pc_nat, pc_cor, pc_prof,
  pc_fone, pc_ident, pc_cpf, pc_dtnas, pc_resp, pc_pai, pc_mae, pc_email, pc_medpac, pc_medico, pc_conv, pc_matconv, pc_plconv,
  pc_validconv, pc_iniciais, pc_cns, pc_cdcidade, pc_dtcad, pc_usuario, pc_ultmov, pc_ccusto, PC_ATIVO, pc_celular,
  pc_ultcon, pc_horacon, pc_ultint)
VALUES ('000005', 'FRANCISCA DE SOUZA RIBEIRO', 'RUA DAS PALMEIRAS, 12', 'JARDIM NOVA EUROPA', 'CAMPINAS', 'SP', '13040001', 'V', 'F', 'CE',
  'PARDA', 'DO LAR', '(19)3226-5050', '456789012', '61728394031', DATE '1947-09-30', '', 'FRANCISCO DE SOUZA', 'JOANA DE SOUZA',
  '', '', '0001', '04', '', '', NULL, 'FDSR', '898748337887627', '3509502',
  CURRENT_DATE - 30, 'REC', CURRENT_DATE, '02', 'S', '', DATE '1899-12-30', NULL, DATE '1899-12-30');
INSERT INTO cdpac (pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_uf, pc_cep, pc_ecivil, pc_sexo, pc_nat, pc_cor, pc_prof,
  pc_fone, pc_ident, pc_cpf, pc_dtnas, pc_resp, pc_pai, pc_mae, pc_email, pc_medpac, pc_medico, pc_conv, pc_matconv, pc_plconv,
  pc_validconv, pc_iniciais, pc_cns, pc_cdcidade, pc_dtcad, pc_usuario, pc_ultmov, pc_ccusto, PC_ATIVO, pc_celular,
  pc_ultcon, pc_horacon, pc_ultint)
VALUES ('000006', 'LUCAS GABRIEL FERREIRA', 'RUA DR. QUIRINO, 1100', 'CENTRO', 'CAMPINAS', 'SP', '13015081', 'S', 'M', 'SP',
  'PRETA', 'ANALISTA', '(19)3233-6060', '567890123', '72839405105', DATE '2001-05-18', '', 'PAULO FERREIRA', 'ELAINE FERREIRA',
  'lucas.ferreira@email.com.br', '', '0003', '01', '', '', NULL, 'LGF', '', '3509502',
  CURRENT_DATE - 10, 'REC', CURRENT_DATE, '01', 'S', '(19)99666-7788', DATE '1899-12-30', NULL, DATE '1899-12-30');
INSERT INTO cdpac (pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_uf, pc_cep, pc_ecivil, pc_sexo, pc_nat, pc_cor, pc_prof,
  pc_fone, pc_ident, pc_cpf, pc_dtnas, pc_resp, pc_pai, pc_mae, pc_email, pc_medpac, pc_medico, pc_conv, pc_matconv, pc_plconv,
  pc_validconv, pc_iniciais, pc_cns, pc_cdcidade, pc_dtcad, pc_usuario, pc_ultmov, pc_ccusto, PC_ATIVO, pc_celular,
  pc_ultcon, pc_horacon, pc_ultint)
VALUES ('000007', 'JULIANA MARTINS COSTA', 'AV. JOAO JORGE, 88', 'VILA INDUSTRIAL', 'VALINHOS', 'SP', '13270000', 'C', 'F', 'SP',
  'BRANCA', 'PROFESSORA', '(19)3871-7070', '678901234', '83940516260', DATE '1985-12-01', '', 'ARMANDO MARTINS', 'TEREZA MARTINS',
  'juliana.costa@email.com.br', '', '0001', '02', '00123456789067890', 'BASICO', CURRENT_DATE + 300, 'JMC', '', '3556206',
  CURRENT_DATE - 720, 'REC', CURRENT_DATE, '01', 'S', '(19)99777-8899', CURRENT_DATE - 120, '14:30', DATE '1899-12-30');
INSERT INTO cdpac (pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_uf, pc_cep, pc_ecivil, pc_sexo, pc_nat, pc_cor, pc_prof,
  pc_fone, pc_ident, pc_cpf, pc_dtnas, pc_resp, pc_pai, pc_mae, pc_email, pc_medpac, pc_medico, pc_conv, pc_matconv, pc_plconv,
  pc_validconv, pc_iniciais, pc_cns, pc_cdcidade, pc_dtcad, pc_usuario, pc_ultmov, pc_ccusto, PC_ATIVO, pc_celular,
  pc_ultcon, pc_horacon, pc_ultint)
VALUES ('000008', 'ANTONIO MARCOS RODRIGUES', 'RUA 13 DE MAIO, 256', 'CENTRO', 'SUMARE', 'SP', '13170000', 'C', 'M', 'PR',
  'PARDA', 'MOTORISTA', '(19)3873-8080', '789012345', '94051627306', DATE '1972-04-27', '', 'BENEDITO RODRIGUES', 'ODETE RODRIGUES',
  '', '', '0001', '03', '7770009876', 'NACIONAL', CURRENT_DATE + 180, 'AMR', '', '3552403',
  CURRENT_DATE - 500, 'REC', CURRENT_DATE, '01', 'S', '(19)99888-9900', CURRENT_DATE - 45, '11:00', DATE '1899-12-30');
INSERT INTO cdpac (pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_uf, pc_cep, pc_ecivil, pc_sexo, pc_nat, pc_cor, pc_prof,
  pc_fone, pc_ident, pc_cpf, pc_dtnas, pc_resp, pc_pai, pc_mae, pc_email, pc_medpac, pc_medico, pc_conv, pc_matconv, pc_plconv,
  pc_validconv, pc_iniciais, pc_cns, pc_cdcidade, pc_dtcad, pc_usuario, pc_ultmov, pc_ccusto, PC_ATIVO, pc_celular,
  pc_ultcon, pc_horacon, pc_ultint)
VALUES ('000009', 'BEATRIZ CARVALHO GOMES', 'RUA SANTOS DUMONT, 77', 'JARDIM SANTA CLARA', 'HORTOLANDIA', 'SP', '13185000', 'S', 'F', 'SP',
  'BRANCA', 'ENFERMEIRA', '(19)3865-9090', '890123456', '15362475886', DATE '1995-08-09', '', 'MARIO GOMES', 'HELENA CARVALHO GOMES',
  'beatriz.gomes@email.com.br', '', '0001', '02', '00123456789011111', 'BASICO', CURRENT_DATE + 90, 'BCG', '', '3519071',
  CURRENT_DATE - 150, 'REC', CURRENT_DATE, '01', 'S', '(19)99999-0011', CURRENT_DATE - 20, '16:00', DATE '1899-12-30');
INSERT INTO cdpac (pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_uf, pc_cep, pc_ecivil, pc_sexo, pc_nat, pc_cor, pc_prof,
  pc_fone, pc_ident, pc_cpf, pc_dtnas, pc_resp, pc_pai, pc_mae, pc_email, pc_medpac, pc_medico, pc_conv, pc_matconv, pc_plconv,
  pc_validconv, pc_iniciais, pc_cns, pc_cdcidade, pc_dtcad, pc_usuario, pc_ultmov, pc_ccusto, PC_ATIVO, pc_celular,
  pc_ultcon, pc_horacon, pc_ultint)
VALUES ('000010', 'RAIMUNDO NONATO DA SILVA', 'RUA JOSE PAULINO, 2000', 'CENTRO', 'VINHEDO', 'SP', '13280000', 'C', 'M', 'PI',
  'PRETA', 'PEDREIRO', '(19)3876-1212', '901234567', '26473586997', DATE '1950-01-15', '', 'JOSE NONATO DA SILVA', 'MARIA DA CONCEICAO',
  '', '', '0001', '04', '', '', NULL, 'RNDS', '700328601290401', '3556701',
  CURRENT_DATE - 365, 'REC', CURRENT_DATE - 365, '01', 'S', '', DATE '1899-12-30', NULL, DATE '1899-12-30');

-- Visits of today (and two earlier ones for the history) with their billable lines ----------
-- Registers 1..12 share the visit (hp_registro) and its line (mex_registro).
INSERT INTO cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_proced, hp_cr, hp_descricao, hp_status_atend,
  hp_cdatend, hp_senha, hp_dtconsulta, hp_valor, hp_usuario, hp_usuario_agendou, hp_matconv, hp_guia, hp_tempo_espera,
  hp_tempo_atend, hp_chd, hp_diag1)
VALUES (1, '000001', CURRENT_DATE, '08:00', '0001', '02', '0001', 'C', 'CONSULTA DE ROTINA', '4',
  '', '', CURRENT_DATE, 150, 'REC', 'REC', '00123456789012345', '1001', '07:45',
  '08:25', 'PACIENTE REFERE CEFALEIA OCASIONAL. PA 140X90 MMHG. MANTIDA LOSARTANA 50MG. RETORNO EM 30 DIAS.', 'I10');
INSERT INTO cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_proced, hp_cr, hp_descricao, hp_status_atend,
  hp_cdatend, hp_senha, hp_dtconsulta, hp_valor, hp_usuario, hp_usuario_agendou, hp_matconv, hp_guia, hp_tempo_espera,
  hp_tempo_atend, hp_chd, hp_diag1)
VALUES (2, '000002', CURRENT_DATE, '08:30', '0001', '01', '0001', 'C', 'DOR LOMBAR', '4',
  '', '', CURRENT_DATE, 250, 'REC', 'REC', '', '', '08:20',
  '09:00', 'DOR LOMBAR HA 5 DIAS, SEM IRRADIACAO. EXAME NEUROLOGICO NORMAL. ANALGESICO E REPOUSO RELATIVO.', 'M545');
INSERT INTO cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_proced, hp_cr, hp_descricao, hp_status_atend,
  hp_cdatend, hp_senha, hp_dtconsulta, hp_valor, hp_usuario, hp_usuario_agendou, hp_matconv, hp_guia, hp_tempo_espera)
VALUES (3, '000003', CURRENT_DATE, '09:00', '0001', '03', '0001', 'R', 'RETORNO COM EXAMES', '2',
  '', '', CURRENT_DATE, 140, 'REC', 'REC', '7770001234', '', '08:50');
INSERT INTO cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_proced, hp_cr, hp_descricao, hp_status_atend,
  hp_cdatend, hp_senha, hp_dtconsulta, hp_valor, hp_usuario, hp_usuario_agendou, hp_matconv, hp_guia, hp_tempo_espera)
VALUES (4, '000005', CURRENT_DATE, '09:30', '0001', '04', '0001', 'U', 'cd atend 000001', '2',
  '000001', '', CURRENT_DATE, 0, 'REC', 'REC', '', '', '09:25');
INSERT INTO cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_proced, hp_cr, hp_descricao, hp_status_atend,
  hp_cdatend, hp_senha, hp_dtconsulta, hp_valor, hp_usuario, hp_usuario_agendou, hp_matconv, hp_guia, hp_tempo_espera)
VALUES (5, '000007', CURRENT_DATE, '10:00', '0001', '02', '0001', 'C', 'PRIMEIRA CONSULTA', '2',
  '', '', CURRENT_DATE, 150, 'REC', 'REC', '00123456789067890', '1002', '09:40');
INSERT INTO cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_proced, hp_cr, hp_descricao, hp_status_atend,
  hp_cdatend, hp_senha, hp_dtconsulta, hp_valor, hp_usuario, hp_usuario_agendou, hp_matconv, hp_guia, hp_tempo_espera)
VALUES (6, '000008', CURRENT_DATE, '10:30', '0001', '03', '0001', 'C', 'AVALIACAO CLINICA', '2',
  '', '', CURRENT_DATE, 140, 'REC', 'REC', '7770009876', '', '10:10');
INSERT INTO cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_proced, hp_cr, hp_descricao, hp_status_atend,
  hp_cdatend, hp_senha, hp_dtconsulta, hp_valor, hp_usuario, hp_usuario_agendou, hp_matconv, hp_guia, hp_tempo_espera)
VALUES (7, '000009', CURRENT_DATE, '11:00', '0001', '02', '0001', 'R', 'RETORNO', '2',
  '', '', CURRENT_DATE, 150, 'REC', 'REC', '00123456789011111', '1003', '10:55');
INSERT INTO cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_proced, hp_cr, hp_descricao, hp_status_atend,
  hp_cdatend, hp_senha, hp_dtconsulta, hp_valor, hp_usuario, hp_usuario_agendou, hp_matconv, hp_guia, hp_tempo_espera)
VALUES (8, '000010', CURRENT_DATE, '14:00', '0001', '04', '0001', 'A', 'AGENDADO PELO TELEFONE', '1',
  '', '', CURRENT_DATE, 0, 'REC', 'REC', '', '', '');
INSERT INTO cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_proced, hp_cr, hp_descricao, hp_status_atend,
  hp_cdatend, hp_senha, hp_dtconsulta, hp_valor, hp_usuario, hp_usuario_agendou, hp_matconv, hp_guia, hp_tempo_espera)
VALUES (9, '000004', CURRENT_DATE, '09:00', '0002', '02', '0001', 'C', 'PUERICULTURA', '2',
  '', '', CURRENT_DATE, 120, 'REC', 'REC', '00123456789054321', '1004', '08:55');
INSERT INTO cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_proced, hp_cr, hp_descricao, hp_status_atend,
  hp_cdatend, hp_senha, hp_dtconsulta, hp_valor, hp_usuario, hp_usuario_agendou, hp_matconv, hp_guia, hp_tempo_espera)
VALUES (10, '000006', CURRENT_DATE, '15:00', '0003', '01', '0001', 'C', 'AVALIACAO OFTALMOLOGICA', '2',
  '', '', CURRENT_DATE, 300, 'REC', 'REC', '', '', '14:40');
INSERT INTO cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_proced, hp_cr, hp_descricao, hp_status_atend,
  hp_cdatend, hp_senha, hp_dtconsulta, hp_valor, hp_usuario, hp_usuario_agendou, hp_matconv, hp_guia, hp_tempo_espera,
  hp_tempo_atend, hp_chd, hp_diag1)
VALUES (11, '000001', CURRENT_DATE - 30, '08:15', '0001', '02', '0001', 'C', 'CONSULTA DE ROTINA', '4',
  '', '', CURRENT_DATE - 30, 150, 'REC', 'REC', '00123456789012345', '0987', '08:00',
  '08:40', 'HIPERTENSA EM USO DE LOSARTANA 50MG. PA 150X95 MMHG. SOLICITADOS EXAMES DE ROTINA.', 'I10');
INSERT INTO cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_proced, hp_cr, hp_descricao, hp_status_atend,
  hp_cdatend, hp_senha, hp_dtconsulta, hp_valor, hp_usuario, hp_usuario_agendou, hp_matconv, hp_guia, hp_tempo_espera,
  hp_tempo_atend, hp_chd, hp_diag1)
VALUES (12, '000003', CURRENT_DATE - 15, '09:15', '0001', '03', '0001', 'C', 'FADIGA', '4',
  '', '', CURRENT_DATE - 15, 140, 'REC', 'REC', '7770001234', '', '09:00',
  '09:40', 'QUEIXA DE CANSACO HA 2 MESES. SOLICITADOS HEMOGRAMA E GLICEMIA. RETORNO COM EXAMES.', 'Z000');

-- The billable lines: a return without "Retorno com Guia" bills 0 but keeps the price.
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_valor, mex_guia, mex_glosado, mex_exame, mex_data,
  mex_vloriginal, mex_hora, mex_cr, mex_matconv, mex_usuario, mex_consurgencia, mex_ccusto, mex_setor, mex_senha, mex_cns,
  mex_tissreg, mex_tiss_tpconsulta, mex_tiss_indacidente, mex_tiss_tempodoenca, mex_tiss_tpdoenca, mex_contato,
  mex_tiss_tpsaida, mex_tiss_tempodoencaunid, mex_medicolaudo, mex_cdatend, mex_valorpago, mex_plconv, mex_qtde,
  mex_partemedica, mex_percmedica, mex_realizado, mex_impresso)
VALUES (1, '000001', '0001', '02', 150, '1001', 'N', '0001', CURRENT_DATE, 150, '08:00', 'C', '00123456789012345', 'REC', 'N',
  '01', '002', '', '', '1001', '1', '2', '', 'A', 0, '5', 'D', '0001', '', 150, 'ESPECIAL', 1, 0, 0, 'S', 'N');
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_valor, mex_guia, mex_glosado, mex_exame, mex_data,
  mex_vloriginal, mex_hora, mex_cr, mex_matconv, mex_usuario, mex_consurgencia, mex_ccusto, mex_setor, mex_senha, mex_cns,
  mex_tissreg, mex_tiss_tpconsulta, mex_tiss_indacidente, mex_tiss_tempodoenca, mex_tiss_tpdoenca, mex_contato,
  mex_tiss_tpsaida, mex_tiss_tempodoencaunid, mex_medicolaudo, mex_cdatend, mex_valorpago, mex_plconv, mex_qtde,
  mex_partemedica, mex_percmedica, mex_realizado, mex_impresso)
VALUES (2, '000002', '0001', '01', 250, '', 'N', '0001', CURRENT_DATE, 250, '08:30', 'C', '', 'REC', 'N',
  '01', '002', '', '', '', '1', '2', '5', 'A', 0, '5', 'D', '0001', '', 250, '', 1, 0, 0, 'S', 'N');
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_valor, mex_guia, mex_glosado, mex_exame, mex_data,
  mex_vloriginal, mex_hora, mex_cr, mex_matconv, mex_usuario, mex_consurgencia, mex_ccusto, mex_setor, mex_senha, mex_cns,
  mex_tissreg, mex_tiss_tpconsulta, mex_tiss_indacidente, mex_tiss_tempodoenca, mex_tiss_tpdoenca, mex_contato,
  mex_tiss_tpsaida, mex_tiss_tempodoencaunid, mex_medicolaudo, mex_cdatend, mex_valorpago, mex_plconv, mex_qtde,
  mex_partemedica, mex_percmedica, mex_realizado, mex_impresso)
VALUES (3, '000003', '0001', '03', 0, '', 'N', '0001', CURRENT_DATE, 140, '09:00', 'R', '7770001234', 'REC', 'N',
  '01', '002', '', '', '', '2', '2', '', 'A', 0, '5', 'D', '0001', '', 140, 'NACIONAL', 1, 0, 0, 'N', 'N');
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_valor, mex_guia, mex_glosado, mex_exame, mex_data,
  mex_vloriginal, mex_hora, mex_cr, mex_matconv, mex_usuario, mex_consurgencia, mex_ccusto, mex_setor, mex_senha, mex_cns,
  mex_tissreg, mex_tiss_tpconsulta, mex_tiss_indacidente, mex_tiss_tempodoenca, mex_tiss_tpdoenca, mex_contato,
  mex_tiss_tpsaida, mex_tiss_tempodoencaunid, mex_medicolaudo, mex_cdatend, mex_valorpago, mex_plconv, mex_qtde,
  mex_partemedica, mex_percmedica, mex_realizado, mex_impresso)
VALUES (4, '000005', '0001', '04', 0, '', 'N', '0001', CURRENT_DATE, 0, '09:30', 'U', '', 'REC', 'N',
  '02', '003', '', '898748337887627', '', '1', '2', '1', 'A', 0, '5', 'D', '0001', '000001', 0, '', 1, 0, 0, 'N', 'N');
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_valor, mex_guia, mex_glosado, mex_exame, mex_data,
  mex_vloriginal, mex_hora, mex_cr, mex_matconv, mex_usuario, mex_consurgencia, mex_ccusto, mex_setor, mex_senha, mex_cns,
  mex_tissreg, mex_tiss_tpconsulta, mex_tiss_indacidente, mex_tiss_tempodoenca, mex_tiss_tpdoenca, mex_contato,
  mex_tiss_tpsaida, mex_tiss_tempodoencaunid, mex_medicolaudo, mex_cdatend, mex_valorpago, mex_plconv, mex_qtde,
  mex_partemedica, mex_percmedica, mex_realizado, mex_impresso)
VALUES (5, '000007', '0001', '02', 150, '1002', 'N', '0001', CURRENT_DATE, 150, '10:00', 'C', '00123456789067890', 'REC', 'N',
  '01', '002', '', '', '1002', '1', '2', '', 'A', 1, '5', 'D', '0001', '', 150, 'BASICO', 1, 0, 0, 'N', 'N');
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_valor, mex_guia, mex_glosado, mex_exame, mex_data,
  mex_vloriginal, mex_hora, mex_cr, mex_matconv, mex_usuario, mex_consurgencia, mex_ccusto, mex_setor, mex_senha, mex_cns,
  mex_tissreg, mex_tiss_tpconsulta, mex_tiss_indacidente, mex_tiss_tempodoenca, mex_tiss_tpdoenca, mex_contato,
  mex_tiss_tpsaida, mex_tiss_tempodoencaunid, mex_medicolaudo, mex_cdatend, mex_valorpago, mex_plconv, mex_qtde,
  mex_partemedica, mex_percmedica, mex_realizado, mex_impresso)
VALUES (6, '000008', '0001', '03', 140, '', 'N', '0001', CURRENT_DATE, 140, '10:30', 'C', '7770009876', 'REC', 'N',
  '01', '002', 'A123456', '', '', '1', '2', '', 'A', 0, '5', 'D', '0001', '', 140, 'NACIONAL', 1, 0, 0, 'N', 'N');
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_valor, mex_guia, mex_glosado, mex_exame, mex_data,
  mex_vloriginal, mex_hora, mex_cr, mex_matconv, mex_usuario, mex_consurgencia, mex_ccusto, mex_setor, mex_senha, mex_cns,
  mex_tissreg, mex_tiss_tpconsulta, mex_tiss_indacidente, mex_tiss_tempodoenca, mex_tiss_tpdoenca, mex_contato,
  mex_tiss_tpsaida, mex_tiss_tempodoencaunid, mex_medicolaudo, mex_cdatend, mex_valorpago, mex_plconv, mex_qtde,
  mex_partemedica, mex_percmedica, mex_realizado, mex_impresso)
VALUES (7, '000009', '0001', '02', 0, '1003', 'N', '0001', CURRENT_DATE, 150, '11:00', 'R', '00123456789011111', 'REC', 'N',
  '01', '002', '', '', '1003', '2', '2', '', 'A', 0, '5', 'D', '0001', '', 150, 'BASICO', 1, 0, 0, 'N', 'N');
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_valor, mex_guia, mex_glosado, mex_exame, mex_data,
  mex_vloriginal, mex_hora, mex_cr, mex_matconv, mex_usuario, mex_consurgencia, mex_ccusto, mex_setor, mex_senha, mex_cns,
  mex_tissreg, mex_tiss_tpconsulta, mex_tiss_indacidente, mex_tiss_tempodoenca, mex_tiss_tpdoenca, mex_contato,
  mex_tiss_tpsaida, mex_tiss_tempodoencaunid, mex_medicolaudo, mex_cdatend, mex_valorpago, mex_plconv, mex_qtde,
  mex_partemedica, mex_percmedica, mex_realizado, mex_impresso)
VALUES (8, '000010', '0001', '04', 0, '', 'N', '0001', CURRENT_DATE, 0, '14:00', 'A', '', 'REC', 'N',
  '01', '020', '', '700328601290401', '', '1', '2', '', 'A', 0, '5', 'D', '0001', '', 0, '', 1, 0, 0, 'N', 'N');
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_valor, mex_guia, mex_glosado, mex_exame, mex_data,
  mex_vloriginal, mex_hora, mex_cr, mex_matconv, mex_usuario, mex_consurgencia, mex_ccusto, mex_setor, mex_senha, mex_cns,
  mex_tissreg, mex_tiss_tpconsulta, mex_tiss_indacidente, mex_tiss_tempodoenca, mex_tiss_tpdoenca, mex_contato,
  mex_tiss_tpsaida, mex_tiss_tempodoencaunid, mex_medicolaudo, mex_cdatend, mex_valorpago, mex_plconv, mex_qtde,
  mex_partemedica, mex_percmedica, mex_realizado, mex_impresso)
VALUES (9, '000004', '0002', '02', 120, '1004', 'N', '0001', CURRENT_DATE, 120, '09:00', 'C', '00123456789054321', 'REC', 'N',
  '01', '002', '', '', '1004', '2', '2', '', 'A', 0, '5', 'D', '0002', '', 120, 'ESPECIAL', 1, 0, 0, 'N', 'N');
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_valor, mex_guia, mex_glosado, mex_exame, mex_data,
  mex_vloriginal, mex_hora, mex_cr, mex_matconv, mex_usuario, mex_consurgencia, mex_ccusto, mex_setor, mex_senha, mex_cns,
  mex_tissreg, mex_tiss_tpconsulta, mex_tiss_indacidente, mex_tiss_tempodoenca, mex_tiss_tpdoenca, mex_contato,
  mex_tiss_tpsaida, mex_tiss_tempodoencaunid, mex_medicolaudo, mex_cdatend, mex_valorpago, mex_plconv, mex_qtde,
  mex_partemedica, mex_percmedica, mex_realizado, mex_impresso)
VALUES (10, '000006', '0003', '01', 300, '', 'N', '0001', CURRENT_DATE, 300, '15:00', 'C', '', 'REC', 'N',
  '01', '002', '', '', '', '1', '2', '', 'A', 0, '5', 'D', '0003', '', 300, '', 1, 0, 0, 'N', 'N');
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_valor, mex_guia, mex_glosado, mex_exame, mex_data,
  mex_vloriginal, mex_hora, mex_cr, mex_matconv, mex_usuario, mex_consurgencia, mex_ccusto, mex_setor, mex_senha, mex_cns,
  mex_tissreg, mex_tiss_tpconsulta, mex_tiss_indacidente, mex_tiss_tempodoenca, mex_tiss_tpdoenca, mex_contato,
  mex_tiss_tpsaida, mex_tiss_tempodoencaunid, mex_medicolaudo, mex_cdatend, mex_valorpago, mex_plconv, mex_qtde,
  mex_partemedica, mex_percmedica, mex_realizado, mex_impresso)
VALUES (11, '000001', '0001', '02', 150, '0987', 'N', '0001', CURRENT_DATE - 30, 150, '08:15', 'C', '00123456789012345', 'REC', 'N',
  '01', '002', '', '', '0987', '2', '2', '', 'G', 0, '1', 'T', '0001', '', 150, 'ESPECIAL', 1, 0, 0, 'S', 'N');
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_valor, mex_guia, mex_glosado, mex_exame, mex_data,
  mex_vloriginal, mex_hora, mex_cr, mex_matconv, mex_usuario, mex_consurgencia, mex_ccusto, mex_setor, mex_senha, mex_cns,
  mex_tissreg, mex_tiss_tpconsulta, mex_tiss_indacidente, mex_tiss_tempodoenca, mex_tiss_tpdoenca, mex_contato,
  mex_tiss_tpsaida, mex_tiss_tempodoencaunid, mex_medicolaudo, mex_cdatend, mex_valorpago, mex_plconv, mex_qtde,
  mex_partemedica, mex_percmedica, mex_realizado, mex_impresso)
VALUES (12, '000003', '0001', '03', 140, '', 'N', '0001', CURRENT_DATE - 15, 140, '09:15', 'C', '7770001234', 'REC', 'N',
  '01', '002', '', '', '', '1', '2', '2', 'A', 0, '1', 'M', '0001', '', 140, 'NACIONAL', 1, 0, 0, 'S', 'N');

-- The urgency's ambulatory account and its audit row.
INSERT INTO cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_data, ctpc_hora, ctpc_conv, ctpc_guia, ctpc_plconv, ctpc_usuario,
  ctpc_proced, ctpc_ccusto, ctpc_medico, ctpc_dtcad, ctpc_temlaudo, ctpc_matconv, ctpc_vltxsv, ctpc_segurado,
  ctpc_dtvalidconv, ctpc_setor, ctpc_senha, ctpc_tissreg, ctpc_tiss_tpatend, ctpc_CID, ctpc_tiss_indacidente,
  ctpc_tiss_tiposaida, ctpc_tiss_tipodoenca, ctpc_remessa, ctpc_tiss_carater)
VALUES ('000001', '000005', CURRENT_DATE, '09:30', '04', '', '', 'REC',
  '0001', '02', '0001', CURRENT_DATE, 'N', '', 0, NULL,
  NULL, '003', '', '', '04', NULL, '2',
  '2', 'A', NULL, 'U');
INSERT INTO cAdaudit (aud_usuario, aud_hora, aud_tipo, aud_acao)
VALUES ('REC', '09:25', 'INC ATEND CS URG', 'Atd: 000001 pac: FRANCISCA DE SOUZA DT: ' ||
  LPAD(EXTRACT(DAY FROM CURRENT_DATE), 2, '0') || '/' || LPAD(EXTRACT(MONTH FROM CURRENT_DATE), 2, '0') || '/' ||
  EXTRACT(YEAR FROM CURRENT_DATE) || ' 09:30');

-- Generators past the numbers used above.
ALTER SEQUENCE contador_paciente RESTART WITH 10;
ALTER SEQUENCE contador_movmex RESTART WITH 12;
ALTER SEQUENCE contador_atendimento RESTART WITH 1;

-- Rows for the lookups and the patient search -------------------------------------------------
-- A professional whose specialty has no row, an inactive one and one whose flag was left null.
INSERT INTO cdresp (rp_codigo, rp_nome, rp_end, rp_fone, rp_crm, rp_cpf, rp_espec, rp_inativo)
VALUES ('0004', 'JOAO D''AVILA', 'RUA BARRETO LEME, 40', '1932544400', '456789', '39053344705', '099', '');
INSERT INTO cdresp (rp_codigo, rp_nome, rp_end, rp_fone, rp_crm, rp_cpf, rp_espec, rp_inativo)
VALUES ('0005', 'SILVANA PRADO', 'RUA IRMA SERAFINA, 90', '1932545500', '567890', '86288366757', '001', 'I');
INSERT INTO cdresp (rp_codigo, rp_nome, rp_end, rp_fone, rp_crm, rp_cpf, rp_espec, rp_inativo)
VALUES ('0006', 'SILVIO CARDOSO', 'AV. OROSIMBO MAIA, 700', '1932546600', '678901', '52256776084', '004', NULL);

INSERT INTO cdconv (cv_codigo, cv_nome, cv_inativo, CV_ANS, CV_CONTATO, CV_FONE, CV_VALOR, CV_VALOREXTRA,
  CV_HORAINICIAL, CV_HORAFINAL, CV_VALIDCONS, CV_OBS)
VALUES ('05', 'SAO FRANCISCO D''ASSIS SAUDE', NULL, '123456', 'CENTRAL', '(19)3000-0005', 110, 1500.5,
  '08:00', '18:00', '30', 'AUTORIZACAO PREVIA PARA EXAMES DE IMAGEM.');
INSERT INTO cdconv (cv_codigo, cv_nome, cv_inativo, CV_ANS, CV_CONTATO, CV_FONE, CV_VALOR, CV_VALOREXTRA,
  CV_HORAINICIAL, CV_HORAFINAL, CV_VALIDCONS)
VALUES ('06', 'SAUDE ANTIGA (DESCREDENCIADO)', 'I', '', '', '', 0, 0, '', '', '');

INSERT INTO cdproced (pd_codigo, pd_nome, pd_classif, pd_inativo, pd_tipo, PD_DIAS, PD_TUSS)
VALUES ('0006', 'CONSULTA DOMICILIAR', 'CONSULTA', 'I', 'N', 0, '');
INSERT INTO cdproced (pd_codigo, pd_nome, pd_classif, pd_inativo, pd_tipo, PD_DIAS, PD_TUSS)
VALUES ('0007', 'CONSULTA AMBULATORIAL SUS', '1.CONSULTA', NULL, 'S', 0, '');

INSERT INTO cdexame (ex_codigo, ex_nome, ex_titulo, ex_inativo, ex_labtexto, ex_classif, ex_classifexame, EX_PREVISAO, ex_postocoleta)
VALUES ('0009', 'HEMOGLOBINA GLICADA', 'HEMOGLOBINA GLICADA', 'I', 'L', 'LABORATORIO', '002', '2', '001');

INSERT INTO cdprocedsus (pdsus_codigo, pdsus_nome, pdsus_visualiza) VALUES ('0301010080', 'CONSULTA PRE-NATAL', 'N');

INSERT INTO cdcontatos (CT_REGISTRO, CT_NOME, ct_tipo, ct_contato, CT_END, CT_BAIRRO, CT_CIDADE, CT_CEP, CT_UF, CT_FONE, CT_PERCCONTATO, CT_PERCPARCERIA)
VALUES (3, 'CLINICA D''OLHOS PARCEIRA', 'P', 'DR. PAULO', 'RUA SACRAMENTO, 10', 'CENTRO', 'CAMPINAS', '13010000', 'SP', '(19)3231-3333', 0, 5);

INSERT INTO cdtabref (tbrf_codigo, tbrf_tipo, tbrf_nome, TBRF_ULTATU, TBRF_ULTIND, TBRF_VERSAO)
VALUES ('050', 'MED', 'BRASINDICE', DATE '2024-01-10', 1.05, '2024.01');
INSERT INTO cdtabref (tbrf_codigo, tbrf_tipo, tbrf_nome, TBRF_ULTATU, TBRF_ULTIND, TBRF_VERSAO)
VALUES ('001', 'PROC', 'AMB 92', DATE '1992-01-01', 1, '92');

INSERT INTO cdtabelaPC (tbpc_codigo, tbpc_nome, tbpc_tabela, tbpc_ch, tbpc_valor, tbpc_apresent, TBPC_LABORAT, tbpc_tipo, TBPC_VERSAO)
VALUES ('7896004703398', 'DIPIRONA SODICA 500MG CX 10 COMP', '050', 0, 8.9, 'CX C/ 10 COMP', 'EMS', 'MED', '2024.01');
INSERT INTO cdtabelaPC (tbpc_codigo, tbpc_nome, tbpc_tabela, tbpc_ch, tbpc_valor, tbpc_apresent, TBPC_LABORAT, tbpc_tipo, TBPC_VERSAO)
VALUES ('7896004714561', 'DIPIRONA SODICA GOTAS 20ML', '050', 0, 12.4, 'FR 20ML', 'EMS', 'MED', '2024.01');
INSERT INTO cdtabelaPC (tbpc_codigo, tbpc_nome, tbpc_tabela, tbpc_ch, tbpc_valor, tbpc_apresent, TBPC_LABORAT, tbpc_tipo, TBPC_VERSAO)
VALUES ('7891317009999', 'AGUA D''ALIBOUR SOLUCAO 100ML', '050', 0, 15, 'FR 100ML', 'EUROFARMA', 'MED', '2024.01');
INSERT INTO cdtabelaPC (tbpc_codigo, tbpc_nome, tbpc_tabela, tbpc_ch, tbpc_valor, tbpc_apresent, TBPC_LABORAT, tbpc_tipo, TBPC_VERSAO)
VALUES ('00010014', 'DIARIA DE ENFERMARIA', '001', 100, 0, '', '', 'PROC', '92');

INSERT INTO cdcbhpm (COD, EDICAO, NOME, P1, P2, P3, CO, AUX, PA, FILME, INC)
VALUES ('10101012', '5ed', 'CONSULTA EM CONSULTORIO (NO HORARIO NORMAL OU PREESTABELECIDO)', '', '', '2B', 0, 0, '', 0, '');
INSERT INTO cdcbhpm (COD, EDICAO, NOME, P1, P2, P3, CO, AUX, PA, FILME, INC)
VALUES ('10101039', '5ed', 'CONSULTA EM PRONTO SOCORRO', '', '', '2B', 0, 0, '', 0, '');
INSERT INTO cdcbhpm (COD, EDICAO, NOME, P1, P2, P3, CO, AUX, PA, FILME, INC)
VALUES ('40301630', '5ed', 'HEMOGRAMA COM CONTAGEM DE PLAQUETAS OU FRACOES', '', '', '1A', 1.52, 0, '', 0, '');
INSERT INTO cdcbhpm (COD, EDICAO, NOME, P1, P2, P3, CO, AUX, PA, FILME, INC)
VALUES ('10101012', '4ed', 'CONSULTA EM CONSULTORIO (NO HORARIO NORMAL OU PREESTABELECIDO)', '', '', '2B', 0, 0, '', 0, '');

INSERT INTO cddef (REGISTRO, NOME, APRESENT, DOSAGEM, LABORAT, UNIDADE, POSOLOGIA, BULARIO, CONTRA_IND)
VALUES (1, 'DIPIRONA SODICA', 'COMPRIMIDO', '500MG', 'EMS', 'CP', '1 COMPRIMIDO ATE DE 6 EM 6 HORAS.', 'ANALGESICO E ANTITERMICO.',
  'HIPERSENSIBILIDADE A DIPIRONA.');
INSERT INTO cddef (REGISTRO, NOME, APRESENT, DOSAGEM, LABORAT, UNIDADE, POSOLOGIA)
VALUES (2, 'DICLOFENACO SODICO', 'COMPRIMIDO', '50MG', 'MEDLEY', 'CP', '1 COMPRIMIDO DE 8 EM 8 HORAS.');
INSERT INTO cddef (REGISTRO, NOME, APRESENT, DOSAGEM, LABORAT, UNIDADE, POSOLOGIA)
VALUES (3, 'AMOXICILINA', 'CAPSULA', '500MG', 'EUROFARMA', 'CAP', '1 CAPSULA DE 8 EM 8 HORAS.');

INSERT INTO cdassociacaotabela (CD_TUSS, CD_NOME, CD_AMB92, CD_AMB96, CD_AMB99, CD_CB3, CD_CB4, CD_CB5)
VALUES ('10101012', 'CONSULTA EM CONSULTORIO', '00010014', '00010014', '00010014', '10101012', '10101012', '10101012');
INSERT INTO cdassociacaotabela (CD_TUSS, CD_NOME, CD_AMB92, CD_AMB96, CD_AMB99, CD_CB3, CD_CB4, CD_CB5)
VALUES ('40304361', 'HEMOGRAMA COM CONTAGEM DE PLAQUETAS', '28040481', '28040481', '28040481', '40304361', '40304361', '40304361');
INSERT INTO cdassociacaotabela (CD_TUSS, CD_NOME, CD_AMB92, CD_AMB96, CD_AMB99, CD_CB3, CD_CB4, CD_CB5)
VALUES ('40302040', 'GLICOSE', '28010078', '28010078', '28010078', '40302040', '40302040', '40302040');

-- Two patients that have a code with no row (insurer, professional), one with an apostrophe.
INSERT INTO cdpac (pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_uf, pc_cep, pc_sexo, pc_fone, pc_ident, pc_dtnas, pc_mae,
  pc_medico, pc_conv, pc_iniciais, pc_cns, pc_cdcidade, pc_dtcad, pc_usuario, pc_ultmov, pc_ccusto, PC_ATIVO, pc_ultcon, pc_ultint)
VALUES ('000011', 'JOANA D''ARC FONSECA', 'RUA DOS ALPES, 15', 'SAO BERNARDO', 'CAMPINAS', 'SP', '13030000', 'F', '(19)3272-1111',
  '901234567', DATE '1980-04-15', 'MARTA FONSECA', '0001', '09', 'JDF', '708123456789012', '3509502',
  CURRENT_DATE - 5, 'ADM', CURRENT_DATE - 5, '01', 'S', DATE '1899-12-30', DATE '1899-12-30');
INSERT INTO cdpac (pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_uf, pc_cep, pc_sexo, pc_fone, pc_ident, pc_dtnas, pc_mae,
  pc_medico, pc_conv, pc_iniciais, pc_cns, pc_cdcidade, pc_dtcad, pc_usuario, pc_ultmov, pc_ccusto, PC_ATIVO, pc_ultcon, pc_ultint)
VALUES ('000012', 'CONCEICAO APARECIDA NUNES', 'RUA ONZE DE AGOSTO, 300', 'CENTRO', 'CAMPINAS', 'SP', '13013000', 'F', '(19)3232-1212',
  '012345678', DATE '1958-03-14', 'BENEDITA NUNES', '0099', '01', 'CAN', '', '3509502',
  CURRENT_DATE - 3, 'ADM', CURRENT_DATE - 3, '01', 'S', DATE '1899-12-30', DATE '1899-12-30');

-- Patients of the BRISA unit of a DUNAR installation.
INSERT INTO cdpacBRISA (pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_uf, pc_fone, pc_dtnas, pc_medico, pc_conv, pc_iniciais, pc_usuario)
VALUES ('000001', 'MARIA HELENA BRISA', 'AV. DA PRAIA, 1', 'ORLA', 'FORTALEZA', 'CE', '(85)3000-0001', DATE '1970-01-20', '0001', '01', 'MHB', 'ADM');
INSERT INTO cdpacBRISA (pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_uf, pc_fone, pc_dtnas, pc_medico, pc_conv, pc_iniciais, pc_usuario)
VALUES ('000002', 'PAULO RICARDO BRISA', 'AV. DA PRAIA, 2', 'ORLA', 'FORTALEZA', 'CE', '(85)3000-0002', DATE '1966-06-06', '0002', '02', 'PRB', 'ADM');

-- Hospital stays, all discharged (the beds above stay vacant); one of a professional with no row.
INSERT INTO cdprt (pc_pront, pc_mat, pc_nome, pc_end, pc_bairro, pc_dtnas, pc_medico, pc_conv, pc_dtadm, pc_hradm, pc_dtcad,
  pc_usuario, pc_ccusto, pc_acomod, pc_leito, pc_proced, pc_dtalta, pc_hralta, pc_dtsaida, pc_hrsaida, pc_usuariosaida)
VALUES ('0000001', '000001', 'MARIA APARECIDA DOS SANTOS', 'RUA DOS BANDEIRANTES, 310', 'CAMBUI', DATE '1958-03-14', '0002', '02',
  CURRENT_DATE - 5, '10:30', CURRENT_DATE - 5, 'REC', '03', '001', 'APARTAMENTO 101', '0004', CURRENT_DATE - 2, '11:00',
  CURRENT_DATE - 2, '11:30', 'REC');
INSERT INTO cdprt (pc_pront, pc_mat, pc_nome, pc_end, pc_bairro, pc_dtnas, pc_medico, pc_conv, pc_dtadm, pc_hradm, pc_dtcad,
  pc_usuario, pc_ccusto, pc_acomod, pc_leito, pc_proced, pc_dtalta, pc_hralta, pc_dtsaida, pc_hrsaida, pc_usuariosaida)
VALUES ('0000002', '000003', 'ANA BEATRIZ OLIVEIRA LIMA', 'RUA ANTONIO LAPA, 45', 'CAMBUI', DATE '1990-11-05', '0099', '01',
  CURRENT_DATE - 2, '22:15', CURRENT_DATE - 2, 'REC', '03', '002', 'ENFERMARIA 201 LEITO 1', '0005', CURRENT_DATE - 1, '09:00',
  CURRENT_DATE - 1, '09:30', 'REC');
INSERT INTO cdprt (pc_pront, pc_mat, pc_nome, pc_end, pc_bairro, pc_dtnas, pc_medico, pc_conv, pc_dtadm, pc_hradm, pc_dtcad,
  pc_usuario, pc_ccusto, pc_acomod, pc_leito, pc_proced, pc_dtalta, pc_hralta, pc_dtsaida, pc_hrsaida, pc_usuariosaida)
VALUES ('0000003', '000008', 'ANTONIO MARCOS RODRIGUES', 'RUA 13 DE MAIO, 256', 'CENTRO', DATE '1972-04-27', '0001', '03',
  CURRENT_DATE - 40, '08:00', CURRENT_DATE - 40, 'REC', '03', '003', 'ENFERMARIA 201 LEITO 2', '0004', CURRENT_DATE - 35, '10:00',
  CURRENT_DATE - 35, '10:30', 'REC');

-- Exam requisitions and their exam lines; the second is of the patient whose insurer has no row.
INSERT INTO cdrequisicao (rq_codigo, rq_mat, rq_data, rq_conv, rq_hora, rq_ccusto, rq_medico, rq_guia, rq_matconv, rq_usuario,
  rq_dtcad, RQ_DTENVIO, RQ_HRENVIO, RQ_USUARIOENVIO)
VALUES ('000001', '000003', CURRENT_DATE - 15, '03', '09:20', '04', '0001', '', '7770001234', 'REC', CURRENT_DATE - 15,
  CURRENT_DATE - 14, '16:00', 'REC');
INSERT INTO cdrequisicao (rq_codigo, rq_mat, rq_data, rq_conv, rq_hora, rq_ccusto, rq_medico, rq_guia, rq_matconv, rq_usuario,
  rq_dtcad, RQ_DTENVIO, RQ_HRENVIO, RQ_USUARIOENVIO)
VALUES ('000002', '000011', CURRENT_DATE - 3, '09', '14:00', '04', '0001', '', '', 'ADM', CURRENT_DATE - 3,
  DATE '1899-12-30', '', '');
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_data, mex_hora, mex_cr, mex_valor, mex_qtde,
  mex_guia, mex_matconv, mex_usuario, mex_ccusto, mex_requisicao, mex_dtentrega, mex_hrentrega, mex_partemedica, mex_percmedica)
VALUES (13, '000003', '0001', '03', '0003', CURRENT_DATE - 15, '09:20', 'E', 12, 1, '5501', '7770001234', 'REC', '04', '000001',
  CURRENT_DATE - 14, '16:00', 0, 0);
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_data, mex_hora, mex_cr, mex_valor, mex_qtde,
  mex_guia, mex_matconv, mex_usuario, mex_ccusto, mex_requisicao, mex_dtentrega, mex_hrentrega, mex_partemedica, mex_percmedica)
VALUES (14, '000003', '0001', '03', '0004', CURRENT_DATE - 15, '09:20', 'E', 8, 1, '5501', '7770001234', 'REC', '04', '000001',
  DATE '1899-12-30', '', 0, 0);
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_data, mex_hora, mex_cr, mex_valor, mex_qtde,
  mex_guia, mex_matconv, mex_usuario, mex_ccusto, mex_requisicao, mex_dtentrega, mex_hrentrega, mex_partemedica, mex_percmedica)
VALUES (15, '000011', '0001', '09', '0005', CURRENT_DATE - 3, '14:00', 'E', 60, 1, '', '', 'ADM', '04', '000002',
  CURRENT_DATE + 2, '10:00', 0, 0);

-- Today's exams with written reports (kinds "T" and "U"), done and not yet done, and a laboratory exam
-- of the same day, which the desk's exam list leaves out.
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_data, mex_hora, mex_cr, mex_valor, mex_qtde,
  mex_guia, mex_matconv, mex_usuario, mex_ccusto, mex_requisicao, mex_realizado, mex_partemedica, mex_percmedica)
VALUES (16, '000009', '0001', '02', '0005', CURRENT_DATE, '10:40', 'E', 60, 1, '', '', 'REC', '04', '000501', 'S', 0, 0);
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_data, mex_hora, mex_cr, mex_valor, mex_qtde,
  mex_guia, mex_matconv, mex_usuario, mex_ccusto, mex_requisicao, mex_realizado, mex_partemedica, mex_percmedica)
VALUES (17, '000012', '0002', '01', '0006', CURRENT_DATE, '08:20', 'E', 90, 1, '', '', 'ADM', '04', '000502', 'N', 0, 0);
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_data, mex_hora, mex_cr, mex_valor, mex_qtde,
  mex_guia, mex_matconv, mex_usuario, mex_ccusto, mex_requisicao, mex_realizado, mex_partemedica, mex_percmedica)
VALUES (18, '000009', '0001', '02', '0007', CURRENT_DATE, '09:10', 'E', 40, 1, '', '', 'REC', '04', '000501', NULL, 0, 0);
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_data, mex_hora, mex_cr, mex_valor, mex_qtde,
  mex_guia, mex_matconv, mex_usuario, mex_ccusto, mex_requisicao, mex_realizado, mex_partemedica, mex_percmedica)
VALUES (19, '000012', '0002', '01', '0004', CURRENT_DATE, '08:00', 'E', 8, 1, '', '', 'ADM', '04', '000502', 'S', 0, 0);

-- A video exam (image report) on the first requisition, not yet captured nor reported.
INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_data, mex_hora, mex_cr, mex_valor, mex_qtde,
  mex_guia, mex_matconv, mex_usuario, mex_ccusto, mex_requisicao, mex_dtentrega, mex_hrentrega, mex_partemedica, mex_percmedica)
VALUES (20, '000003', '0001', '03', '0010', CURRENT_DATE - 15, '09:20', 'E', 180, 1, '5501', '7770001234', 'REC', '04', '000001',
  DATE '1899-12-30', '', 0, 0);

-- Insurer remittance batches: closed, open, and closed for an insurer with no row.
INSERT INTO cdremessa (rm_registro, rm_conv, RM_DATA, RM_DTINICIO, RM_DTFINAL, RM_DTFECHAM, RM_USUARIO, RM_USUARIO_FECHAM,
  RM_OP_PT, RM_OP_CS, RM_OP_RQ, RM_OP_CT, RM_OP_EX)
VALUES (1, '02', DATE '2026-11-05', DATE '2026-10-01', DATE '2026-10-31', DATE '2026-11-10', 'ADM', 'REC', 1, 12, 3, 2, 0);
INSERT INTO cdremessa (rm_registro, rm_conv, RM_DATA, RM_DTINICIO, RM_DTFINAL, RM_DTFECHAM, RM_USUARIO, RM_USUARIO_FECHAM,
  RM_OP_PT, RM_OP_CS, RM_OP_RQ, RM_OP_CT, RM_OP_EX)
VALUES (2, '03', DATE '2026-12-01', DATE '2026-11-01', DATE '2026-11-30', DATE '1899-12-30', 'ADM', '', 0, 4, 1, 0, 2);
INSERT INTO cdremessa (rm_registro, rm_conv, RM_DATA, RM_DTINICIO, RM_DTFINAL, RM_DTFECHAM, RM_USUARIO, RM_USUARIO_FECHAM,
  RM_OP_PT, RM_OP_CS, RM_OP_RQ, RM_OP_CT, RM_OP_EX)
VALUES (3, '09', DATE '2026-09-02', DATE '2026-08-01', DATE '2026-08-31', DATE '2026-09-03', 'ADM', 'ADM', 0, 1, 1, 0, 0);

-- The registers, accounts and requisitions go past those of every demo file (registers up to 94524,
-- accounts up to 000805, requisitions up to 004521), or new visits would fail on them.
ALTER SEQUENCE contador_paciente RESTART WITH 12;
ALTER SEQUENCE contador_movmex RESTART WITH 95000;
ALTER SEQUENCE contador_atendimento RESTART WITH 900;
ALTER SEQUENCE contador_prontuario RESTART WITH 10;
ALTER SEQUENCE contador_requisicao RESTART WITH 5000;

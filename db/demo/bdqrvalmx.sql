-- Demonstration data of the stock-room database: catalogues, balances in the stock room (05)
-- and the consulting rooms (01), and one open order of the reception.

INSERT INTO cdclasse (cl_codigo, cl_nome, CL_TIPO) VALUES ('00001', 'MEDICAMENTOS', 'M');
INSERT INTO cdclasse (cl_codigo, cl_nome, CL_TIPO) VALUES ('00002', 'MATERIAIS HOSPITALARES', 'A');
INSERT INTO cdlaborat (lb_codigo, lb_nome) VALUES ('0001', 'EMS');
INSERT INTO cdlaborat (lb_codigo, lb_nome) VALUES ('0002', 'EUROFARMA');
INSERT INTO cdlaborat (lb_codigo, lb_nome) VALUES ('0003', 'BD BRASIL');
INSERT INTO cdlaborat (lb_codigo, lb_nome) VALUES ('0004', 'CREMER');
INSERT INTO cdsetor (st_codigo, st_nome) VALUES ('001', 'RECEPCAO');
INSERT INTO cdsetor (st_codigo, st_nome) VALUES ('002', 'CONSULTORIOS');
INSERT INTO cdsetor (st_codigo, st_nome) VALUES ('003', 'PRONTO SOCORRO');
INSERT INTO cdsetor (st_codigo, st_nome) VALUES ('004', 'DIAGNOSTICO POR IMAGEM');
INSERT INTO cdsetor (st_codigo, st_nome) VALUES ('005', 'POSTO DE ENFERMAGEM');
INSERT INTO cdsetor (st_codigo, st_nome) VALUES ('020', 'CENTRAL DE AGENDAMENTO');
INSERT INTO cdccusto (cc_codigo, cc_nome, CC_RESP) VALUES ('01', 'AMBULATORIO', 'ANA SOUZA');
INSERT INTO cdccusto (cc_codigo, cc_nome, CC_RESP) VALUES ('02', 'PRONTO ATENDIMENTO', 'CARLOS ALBERTO LIMA');
INSERT INTO cdccusto (cc_codigo, cc_nome, CC_RESP) VALUES ('03', 'INTERNACAO', 'CARLOS ALBERTO LIMA');
INSERT INTO cdccusto (cc_codigo, cc_nome, CC_RESP) VALUES ('04', 'CENTRO DE DIAGNOSTICO', 'MARCIA REGINA COSTA');
INSERT INTO cdccusto (cc_codigo, cc_nome, CC_RESP) VALUES ('05', 'ALMOXARIFADO', 'ADMINISTRADOR');
INSERT INTO cditem (it_codigo, it_referencia, it_nome, it_nome2, it_unid, it_classe, IT_LABORAT, it_apres, it_brasindice, IT_cdtuss, it_tabela, it_inativo)
VALUES ('000001', '7896004703398', 'DIPIRONA SODICA 500MG COMPRIMIDO', 'DIPIRONA SODICA', 'CP', '00001', '0001', 'CX C/ 10 COMP', '10046', '90000001', 'S', 'N');
INSERT INTO cditem (it_codigo, it_referencia, it_nome, it_nome2, it_unid, it_classe, IT_LABORAT, it_apres, it_brasindice, IT_cdtuss, it_tabela, it_inativo)
VALUES ('000002', '7896004714561', 'DIPIRONA SODICA 500MG/ML AMPOLA 2ML', 'DIPIRONA SODICA', 'AMP', '00001', '0001', 'CX C/ 100 AMP', '10047', '90000002', 'S', 'N');
INSERT INTO cditem (it_codigo, it_referencia, it_nome, it_nome2, it_unid, it_classe, IT_LABORAT, it_apres, it_brasindice, IT_cdtuss, it_tabela, it_inativo)
VALUES ('000003', '7891317001234', 'AMOXICILINA 500MG CAPSULA', 'AMOXICILINA', 'CAP', '00001', '0002', 'CX C/ 21 CAP', '10112', '90000003', 'S', 'N');
INSERT INTO cditem (it_codigo, it_referencia, it_nome, it_nome2, it_unid, it_classe, IT_LABORAT, it_apres, it_brasindice, IT_cdtuss, it_tabela, it_inativo)
VALUES ('000004', '7891317005678', 'SORO FISIOLOGICO 0,9% 500ML', 'CLORETO DE SODIO', 'FR', '00001', '0002', 'FRASCO 500ML', '10210', '90000004', 'S', 'N');
INSERT INTO cditem (it_codigo, it_referencia, it_nome, it_nome2, it_unid, it_classe, IT_LABORAT, it_apres, it_brasindice, IT_cdtuss, it_tabela, it_inativo)
VALUES ('000005', '7896007912345', 'SERINGA DESCARTAVEL 10ML', 'SERINGA', 'UN', '00002', '0003', 'UNIDADE', '20011', '70000001', 'S', 'N');
INSERT INTO cditem (it_codigo, it_referencia, it_nome, it_nome2, it_unid, it_classe, IT_LABORAT, it_apres, it_brasindice, IT_cdtuss, it_tabela, it_inativo)
VALUES ('000006', '7896007954321', 'LUVA DE PROCEDIMENTO M', 'LUVA LATEX', 'PAR', '00002', '0004', 'CX C/ 50 PARES', '20045', '70000002', 'S', 'N');
INSERT INTO cditem (it_codigo, it_referencia, it_nome, it_nome2, it_unid, it_classe, IT_LABORAT, it_apres, it_brasindice, IT_cdtuss, it_tabela, it_inativo)
VALUES ('000007', '7891234500017', 'GAZE ESTERIL 7,5X7,5CM', 'COMPRESSA DE GAZE', 'PCT', '00002', '0004', 'PCT C/ 10', '20078', '70000003', 'S', 'N');
INSERT INTO cdsaldo (sld_codigo, sld_ccusto, SLD_SALATU, SLD_VLPM, SLD_VLPV, SLD_VLPC) VALUES ('000001', '05', 500, 0.12, 0.25, 0.12);
INSERT INTO cdsaldo (sld_codigo, sld_ccusto, SLD_SALATU, SLD_VLPM, SLD_VLPV, SLD_VLPC) VALUES ('000001', '01', 40, 0.12, 0.25, 0.12);
INSERT INTO cdsaldo (sld_codigo, sld_ccusto, SLD_SALATU, SLD_VLPM, SLD_VLPV, SLD_VLPC) VALUES ('000002', '05', 500, 0.80, 1.90, 0.80);
INSERT INTO cdsaldo (sld_codigo, sld_ccusto, SLD_SALATU, SLD_VLPM, SLD_VLPV, SLD_VLPC) VALUES ('000002', '01', 40, 0.80, 1.90, 0.80);
INSERT INTO cdsaldo (sld_codigo, sld_ccusto, SLD_SALATU, SLD_VLPM, SLD_VLPV, SLD_VLPC) VALUES ('000003', '05', 500, 0.45, 1.10, 0.45);
INSERT INTO cdsaldo (sld_codigo, sld_ccusto, SLD_SALATU, SLD_VLPM, SLD_VLPV, SLD_VLPC) VALUES ('000003', '01', 40, 0.45, 1.10, 0.45);
INSERT INTO cdsaldo (sld_codigo, sld_ccusto, SLD_SALATU, SLD_VLPM, SLD_VLPV, SLD_VLPC) VALUES ('000004', '05', 500, 3.20, 7.50, 3.20);
INSERT INTO cdsaldo (sld_codigo, sld_ccusto, SLD_SALATU, SLD_VLPM, SLD_VLPV, SLD_VLPC) VALUES ('000004', '01', 40, 3.20, 7.50, 3.20);
INSERT INTO cdsaldo (sld_codigo, sld_ccusto, SLD_SALATU, SLD_VLPM, SLD_VLPV, SLD_VLPC) VALUES ('000005', '05', 500, 0.35, 0.90, 0.35);
INSERT INTO cdsaldo (sld_codigo, sld_ccusto, SLD_SALATU, SLD_VLPM, SLD_VLPV, SLD_VLPC) VALUES ('000005', '01', 40, 0.35, 0.90, 0.35);
INSERT INTO cdsaldo (sld_codigo, sld_ccusto, SLD_SALATU, SLD_VLPM, SLD_VLPV, SLD_VLPC) VALUES ('000006', '05', 500, 0.40, 1.00, 0.40);
INSERT INTO cdsaldo (sld_codigo, sld_ccusto, SLD_SALATU, SLD_VLPM, SLD_VLPV, SLD_VLPC) VALUES ('000006', '01', 40, 0.40, 1.00, 0.40);
INSERT INTO cdsaldo (sld_codigo, sld_ccusto, SLD_SALATU, SLD_VLPM, SLD_VLPV, SLD_VLPC) VALUES ('000007', '05', 500, 0.60, 1.40, 0.60);
INSERT INTO cdsaldo (sld_codigo, sld_ccusto, SLD_SALATU, SLD_VLPM, SLD_VLPV, SLD_VLPC) VALUES ('000007', '01', 40, 0.60, 1.40, 0.60);

-- Order 0000001: two lines asked by the reception for the consulting rooms.
INSERT INTO cdpedido (pd_pedido, pd_data, pd_hora, pd_obs, pd_setor, pd_ccusto, pd_usuario, pd_item, pd_qtde, pd_fechado, pd_pront, pd_tipo, pd_vlpv, pd_laborat, pd_es, pd_qtde_entrega, pd_tiposip)
VALUES (1, CURRENT_DATE, '08:10', 'REPOSICAO DOS CONSULTORIOS', '002', '01', 'REC', '000005', 20, 'N', '', 'P', 0.90, '0003', 'S', 0, '2');
INSERT INTO cdpedido (pd_pedido, pd_data, pd_hora, pd_obs, pd_setor, pd_ccusto, pd_usuario, pd_item, pd_qtde, pd_fechado, pd_pront, pd_tipo, pd_vlpv, pd_laborat, pd_es, pd_qtde_entrega, pd_tiposip)
VALUES (1, CURRENT_DATE, '08:10', 'REPOSICAO DOS CONSULTORIOS', '002', '01', 'REC', '000006', 10, 'N', '', 'P', 1.00, '0004', 'S', 0, '2');
ALTER SEQUENCE contador_pedido RESTART WITH 1;

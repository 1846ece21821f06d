-- Demonstration data of the stock database: the item catalogue and its classes.

INSERT INTO cdclasse (cl_codigo, cl_nome, CL_TIPO) VALUES ('00001', 'MEDICAMENTOS', 'M');
INSERT INTO cdclasse (cl_codigo, cl_nome, CL_TIPO) VALUES ('00002', 'MATERIAIS HOSPITALARES', 'A');
INSERT INTO cdsetor (st_codigo, st_nome) VALUES ('001', 'RECEPCAO');
INSERT INTO cdsetor (st_codigo, st_nome) VALUES ('002', 'CONSULTORIOS');
INSERT INTO cdsetor (st_codigo, st_nome) VALUES ('003', 'PRONTO SOCORRO');
INSERT INTO cdsetor (st_codigo, st_nome) VALUES ('004', 'DIAGNOSTICO POR IMAGEM');
INSERT INTO cdsetor (st_codigo, st_nome) VALUES ('005', 'POSTO DE ENFERMAGEM');
INSERT INTO cdsetor (st_codigo, st_nome) VALUES ('020', 'CENTRAL DE AGENDAMENTO');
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

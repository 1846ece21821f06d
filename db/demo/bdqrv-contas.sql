-- Stock movements of the demo ambulatory account 000101: exits of medication and material, a minibar
-- exit (class 00009) and an entry. The clinic's statement leaves the last two out; the insurer's guide
-- back lists them, and the PLAMTA invoice bills the entry but not the minibar.

INSERT INTO cdclasse (cl_codigo, cl_nome, CL_TIPO) VALUES ('00009', 'FRIGOBAR', 'F');

INSERT INTO cdmvitem (mv_item, mv_ccusto, mv_tiposip, mv_laborat, mv_qtde, mv_vlpv, mv_dtlanc, mv_tabela, mv_usuario,
  mv_convcx, mv_classe, mv_codpront, mv_clifor, mv_es)
VALUES ('000001', '01', '1', '0001', 3, 0.335, DATE '2026-11-10', '001', 'ENF', 'C', '00001', '', '000101', 'S');
INSERT INTO cdmvitem (mv_item, mv_ccusto, mv_tiposip, mv_laborat, mv_qtde, mv_vlpv, mv_dtlanc, mv_tabela, mv_usuario,
  mv_convcx, mv_classe, mv_codpront, mv_clifor, mv_es)
VALUES ('000003', '01', '3', '0002', 1, 12.5, DATE '2026-11-10', '001', 'ENF', 'C', '00001', '', '000101', 'S');
INSERT INTO cdmvitem (mv_item, mv_ccusto, mv_tiposip, mv_laborat, mv_qtde, mv_vlpv, mv_dtlanc, mv_tabela, mv_usuario,
  mv_convcx, mv_classe, mv_codpront, mv_clifor, mv_es)
VALUES ('000005', '01', '2', '', 2, 1.005, DATE '2026-11-10', '001', 'ENF', 'C', '00002', '', '000101', 'S');
INSERT INTO cdmvitem (mv_item, mv_ccusto, mv_tiposip, mv_laborat, mv_qtde, mv_vlpv, mv_dtlanc, mv_tabela, mv_usuario,
  mv_convcx, mv_classe, mv_codpront, mv_clifor, mv_es)
VALUES ('000004', '01', '1', '0002', 1, 7, DATE '2026-11-10', '001', 'ENF', 'C', '00009', '', '000101', 'S');
INSERT INTO cdmvitem (mv_item, mv_ccusto, mv_tiposip, mv_laborat, mv_qtde, mv_vlpv, mv_dtlanc, mv_tabela, mv_usuario,
  mv_convcx, mv_classe, mv_codpront, mv_clifor, mv_es)
VALUES ('000006', '01', '2', '0002', 10, 0.5, DATE '2026-11-10', '001', 'ENF', 'C', '00002', '', '000101', 'E');

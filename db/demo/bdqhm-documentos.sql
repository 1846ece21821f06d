-- Document templates: the ophthalmological report (6) and one with every placeholder twice (7).
INSERT INTO CDPRONTDOCMODELO (md_registro, md_medico, md_titulo, md_texto)
VALUES (6, '0001', 'LAUDO OFTALMOLOGICO', '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0 Arial;}}\f0\fs22 {\b LAUDO OFTALMOL\''d3GICO}\par\par Paciente: \{pacnome\}\par Idade: \{pac_idade\}\par CPF: \{paccpf\}\par\par Acuidade visual preservada em ambos os olhos.\par\par Campinas, \{dataextenso\}\par\par \{nomemedico\}\par CRM \{crmuf\}\par}');
INSERT INTO CDPRONTDOCMODELO (md_registro, md_medico, md_titulo, md_texto)
VALUES (7, '0002', 'DECLARACAO DE COMPARECIMENTO', '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0 Arial;}}\f0\fs22 {\b DECLARA\''c7\''c3O}\par Nome: \{pacnome\} / \{pacnome\}\par End: \{pacend\} / \{pacend\}\par Idade: \{pac_idade\} / \{pac_idade\}\par Cidade: \{paccidade\} / \{paccidade\}\par UF: \{pacuf\} / \{pacuf\}\par Bairro: \{pacbairro\} / \{pacbairro\}\par CEP: \{paccep\} / \{paccep\}\par Celular: \{paccelular\} / \{paccelular\}\par CPF: \{paccpf\} / \{paccpf\}\par RG: \{pacrg\} / \{pacrg\}\par Medico: \{nomemedico\} / \{nomemedico\}\par CRM: \{crmuf\} / \{crmuf\}\par Data: \{dataextenso\} / \{dataextenso\}\par Anos: \{pacidade\} / \{pacidade\}\par}');
ALTER SEQUENCE contador_CDPRONTDOCMODELO RESTART WITH 10;

-- Notes of two physicians on the same day.
INSERT INTO cdanotacoes (an_data, an_medico, an_texto)
VALUES (CURRENT_DATE - 1, '0001', 'Paciente: MARIA APARECIDA DOS SANTOS' || ascii_char(10) || 'Exame: HEMOGRAMA' || ascii_char(10) || 'Solicitante: DRA. ANA SOUZA');
INSERT INTO cdanotacoes (an_data, an_medico, an_texto)
VALUES (CURRENT_DATE - 1, '0002', 'Paciente: JOSE CARLOS PEREIRA' || ascii_char(10) || 'Exame: RAIO X DE TORAX');

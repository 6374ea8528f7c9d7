-- The chart of the report tests' data folder (Nepali names in their stored form), out of code
-- order on purpose: reports list by code.
INSERT INTO SubLedger (subcode, lcode, name, type, stock) VALUES (3, 2, 'dÚVo n]h/', 'PL', 0), (1, 1, 'gub vftf', 'BS', 0), (2, 1, 'a}+s vftf', 'BS', 0), (4, 2, 'vfnL', 'PL', 0), (5, 3, 'closing stock', 'BS', 1)
INSERT INTO Acc (accode, subcode, name, actype, stock, AcNum) VALUES (12, 2, 'g]kfn a}+s lnld^]*', 'BS', 0, '01-234'), (1, 1, 'gub vftf', 'BS', 0, '==='), (3, 2, 'ljBfyL{ sfo{qmd', 'BS', 0, ' '), (7, 3, 'kfgL, ljh', 'PL', 0, NULL), (4, 3, 'qmo ljqmo', 'PL', 0, '4.1'), (9, 3, 'closing', 'PL', 1, NULL), (10, 5, 'stock item', 'BS', 1, NULL)

-- The start of the hand-worked books (cashbook.sql, finalaccounts.sql): an empty book with
-- branch 1, "Head Office", and the four primary groups. Each book sets its own options.
DELETE FROM Master;
DELETE FROM Acc;
DELETE FROM SubLedger;
DELETE FROM Ledger;
DELETE FROM [Default];
DELETE FROM Branch;
DELETE FROM Options;
INSERT INTO Branch (sn, Name) VALUES (1, 'Head Office');
INSERT INTO [Default] (did, name, type, stock) VALUES (1, ';Dklt', 'BS', 0);
INSERT INTO [Default] (did, name, type, stock) VALUES (2, 'kÒ+hL tyf bfloTj', 'BS', 0);
INSERT INTO [Default] (did, name, type, stock) VALUES (3, 'cfDbfgL', 'PL', 0);
INSERT INTO [Default] (did, name, type, stock) VALUES (4, 'vr{', 'PL', 0);

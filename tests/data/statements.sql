-- Applied over tests/data/finalaccounts.sql for the statements: particulars, a cheque,
-- narrations and a refund that nets an account to zero before a beginning date.
UPDATE Master SET Remarks = '===' WHERE Remarks = 'fixture';
UPDATE Master SET particular = ';Ú? df}Hbft ;f/]sf]' WHERE voucher_no = 1;
UPDATE Master SET particular = 'gub lals|', Remarks = 'ef*f c;Ú;L' WHERE Index_Rec = 11;
UPDATE Master SET particular = 'ef*f eÚQmfgL', CHEQUENO = '0012', Remarks = 'c;f/ dlxgf' WHERE Index_Rec = 20;
UPDATE Master SET particular = 'a}+s lems{', CHEQUENO = '445566' WHERE Index_Rec = 18;
UPDATE Master SET particular = 'tna eÚQmfgL', Remarks = ';fpg dlxgf' WHERE Index_Rec = 17;
UPDATE Master SET Remarks = ';Ú? df}Hbft ;f/]sf]' WHERE Index_Rec = 4;
INSERT INTO Master (Index_Rec, REC_NO, voucher_no, Vno, vtype, date, code, acname, actype, debit, credit, particular, Remarks, Billno, Bill2, CHEQUENO, Bid, pqty, sqty, rate) VALUES (43, 1, 18, 'A0012', 'Journal-A', '2082÷03÷25', 18, ';:k]G; vftf', 'BS', 0, 0, '===', 'zÒGo', '', 0, '===', 1, 0, 0, 0);
INSERT INTO Acc (accode, subcode, name, actype, stock, AcNum, Prate, Bcom, Budget_Dr, Budget_Cr) VALUES (19, 2, 'gub', 'BS', 0, '===', 0, 0, 0, 0);

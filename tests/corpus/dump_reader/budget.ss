*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT
Spreadsheet Dump Rev 4.41 Line Length 80
Attr Table Start
<(F2||) >
<(D3||) >
<P (C2|B|T1,B1) >
Attr Table End
Date Numbers Standard
('DN||) A!A1: Item
('DN||) A!B1: Price
('DN||) A!C1: Date
('DN||) A!A2: Paper
(F2||) A!B2: 4.5
(D3||) A!C2: 36526
('DN||) A!A3: Ink "black" \ blue
(F2||) A!B3: 12.25
(D3||) A!C3: 60
('DN||) A!A4: Total
P (C2|B|T1,B1) A!B4; 16.75  =SUM(B2..B3)
(DN||) A!D2; 9  =B2*2
Formula: 101
(DN||) A!D3. 9  101
(DN||) A!E2; 3  ~A:E2..A:F3~  =1+2
Formula: 102
(DN||) A!F2. 3  ~A:E2..A:F3~  102
(DN||) A!E3. 3  ~A:E2..A:F3~  102
(DN||) A!F3. 3  ~A:E2..A:F3~  102
(DN||) A!A6: 1e+15
(DN||) A!B6: -2.5e-10
('DN||) A!C6: =1+2
(DN||) A!D6; "say \"hi\""  ="say ""hi"""
*END SPREADSHEETS

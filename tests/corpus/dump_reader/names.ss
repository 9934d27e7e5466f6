*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT
Spreadsheet Dump Rev 4.41 Line Length 80
Named Range, Name: .sales. Coordinate: A:B1..A:B3
Named Range, Name: .rate. Coordinate: A:C1
Relative Named Range, Name: .left. tCol:-1 tRow:0 tSheet:0 bCol:-1 bRow:0 bSheet
 :0 tColAbs:0 tRowAbs:0 tSheetAbs:1 bColAbs:0 bRowAbs:0 bSheetAbs:1
('||) A!A1: Sales
(DN||) A!B1: 100
(DN||) A!C1: 0.2
(DN||) A!D1; 0  =SUM(sales)*rate
(DN||) A!B2: 250
(DN||) A!D2; 0  =sales*2
(DN||) A!B3: 150
(DN||) A!C3; 0  =left+1
(DN||) A!D3; 0  =missing+1
*END SPREADSHEETS

*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT
Spreadsheet Dump Rev 4.41 Line Length 80
Shadow Name, Spreadsheet: ~/nowhere/prices.ms~ DocId: 3 Name: .Src. Alias: .Pric
 es. Coordinate: B:A1..B:A3 UseExtAttrs: 1
No Auto Start Rt: 0
No Auto Link Update: 1
No Auto Start OD: 1
No Auto Start Rt Insert: 0
(DN||) A!A1: 1
*END SPREADSHEETS

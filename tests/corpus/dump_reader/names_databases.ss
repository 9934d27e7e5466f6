*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT
Spreadsheet Dump Rev 4.41 Line Length 80
Named Range, Name: .Totals. Coordinate: A:B2..A:B4
Relative Named Range, Name: .Left. tCol:-1 tRow:0 tSheet:0 bCol:-1 bRow:0 bSheet
 :0 tColAbs:0 tRowAbs:0 tSheetAbs:1 bColAbs:0 bRowAbs:0 bSheetAbs:1
Database, Name: ~Stock~
Database Range: ~A:A1..A:C9~
Criteria Range: ~A:E1..A:E2~
Extract Range: ~~
Last Extract Range: ~~
End Database, Name: ~Stock~
(DN||) A!A1: 1
*END SPREADSHEETS

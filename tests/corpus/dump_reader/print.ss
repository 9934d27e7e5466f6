*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT
Spreadsheet Dump Rev 4.41 Line Length 80
Landscape: 1
Page Width: 8500
Page Height: 11000
Paper Type: 1
Print Headers: 1
Horz Center Align: 0
Vert Center Align: 1
Top Margin: 750
Bottom Margin: 750
Left Margin: 500
Right Margin: 500
Double Sided: 0
Print GridLines: 1
PrintToFit:1  Wide:1  Tall:2
DontPrintBeyondLastCell:0
(DN||) A!A1: 1
*END SPREADSHEETS

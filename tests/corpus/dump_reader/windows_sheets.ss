*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT
Spreadsheet Dump Rev 4.41 Line Length 80
Window Start: 1
Window Open Cell: A:B3
Window Top Left: A:A1
Window View: ~A:~
Window No Grid Adrress: 0
Window No Sheets: 0
Window Width mills: 8000
Window Height mills: 6000
Window X Pos mills: 1000
Window Y Pos mills: 500
Window Display Edit Line:1
Window Edit In Cell:1
Window End: 1
Window Start: 2
Window Open Cell: A:C10
Window Top Left: A:C10
Window View: ~A:Summary~
Window No Grid Adrress: 1
Window No Sheets: 0
Window Width mills: 4000
Window Height mills: 3000
Window X Pos mills: 2000
Window Y Pos mills: 1500
Window Display Edit Line:0
Window Edit In Cell:1
Window End: 2
SHEETS TABLE
Sheet A: ~Costs~
Sheet B: ~Rates~
END SHEETS TABLE
(DN||) A!A1: 1
*END SPREADSHEETS

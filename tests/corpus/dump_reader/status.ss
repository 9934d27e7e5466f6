*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT
Spreadsheet Dump Rev 4.41 Line Length 80
Date Numbers Standard
Calculation At Interval: 60000
Minimal Recalc: 1
Optimal Calc: 0
Calculation Style R3
Calc Background Enabled: 1
Calc On Display: 0
Calc Visible Cells Only:0
Calc RtInsert On Display: 0
Calc Type Conversion: 0
Calc Before Save: 1
Bottom Right Corner B:D6
Default Label Style '
Default Number Style Gf
Symbols -$- - - 1 0 46 44 1 14 14 1 1 2 P14,fg
Document Column Width: 10
Percent Zoom Factor: 100
Window Width: 8000
Window Height: 6000
Window X Pos: 1000
Window Y Pos: 500
Top Left: A:A1
Open Cell: A:B3
Charting Preference: 1
(DN||) A!A1: 1
*END SPREADSHEETS

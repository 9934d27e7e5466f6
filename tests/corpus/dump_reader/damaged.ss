*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT
Spreadsheet Dump Rev 4.00 Line Length 60
**comment
COLORMAP
0: 1 2 3
END COLORMAP
Problem: old note
(DN|| A!A1: 1
(DN||) A!B1. 3  77
(DN||) A!C1; "open  =1
PI (D1|B,TF3,P12,FG5,WT|SH1FG3bg,T1FG3,B2fg) IV!ZZ32767: 60
(^DN||) A!A2: xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
 long continuation
*END SPREADSHEETS
trailing

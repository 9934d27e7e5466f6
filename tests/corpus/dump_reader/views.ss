*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT
Spreadsheet Dump Rev 4.41 Line Length 80
View, Name: ~Current~
Default Column Width 10
Propagate widths: 1
Propagate breaks: 1
Propagate heights: 1
Column Widths: A:5 C:6 E:7 G:8 I:9 K:10 M:11 O:12 
Column Widths: Q:13 
Row Heights: 3:20 8:32798 
Title Column: A
Title Row: 1
Title Row: 2
Page Breaks: 20 40 
Rows Visible: 1-9
Rows Visible: 21-9999
Columns Visible: A-ZZ
End View, Name: ~Current~
View Start, Name: ~A:~
View Unlocked
View Top Left: A:A1
View Open Cell: A:B3
View Default Column Width 10
View Default Row Height: 14
View Propagate widths: 1
View Propagate breaks: 1
View Propagate heights: 1
View Column Widths: A:5 C:6 E:7 G:8 I:9 K:10 M:11 O:12 
View Column Widths: Q:13 
View Row Heights: 3:20 8:32798 
View Title Column: A
View Title Row: 1
View Title Row: 2
View Page Breaks: 20 40 
View Rows Visible: A:1-9
View Rows Visible: A:21-32767
View Columns Visible: A:A-ZZ
View End, Name: ~A:~
View Start, Name: ~A:Summary~
View Top Left: A:C10
View Open Cell: A:C10
View Default Column Width 12
View Default Row Height: 14
View Propagate widths: 0
View Propagate breaks: 1
View Propagate heights: 1
View Rows Visible: A:1-32767
View Columns Visible: A:A-ZZ
View End, Name: ~A:Summary~
View Start, Name: ~B:~
View Locked
View Password: ~x~
View Top Left: B:A1
View Open Cell: B:A1
View Default Column Width 10
View Default Row Height: 14
View Propagate widths: 1
View Propagate breaks: 1
View Propagate heights: 1
View Rows Visible: B:1-32767
View Columns Visible: B:A-ZZ
View End, Name: ~B:~
(DN||) A!A1: 1
*END SPREADSHEETS

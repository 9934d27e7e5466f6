*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT
Spreadsheet Dump Rev 4.41 Line Length 80
Attr Table Start
<(DN||) >
<(DN|FG3|) >
<(DN|FG5|SH1,T1) >
Attr Table End
Format Col A !B:(DN|FG3|)  
Format Col D:(DN|FG5|SH1,T1)  
Format Row A !5:(DN|FG5|SH1,T1)  
Row List A !5: 10-10:3 0-4:2 
Format Row B !32767:(DN||)  
Row List B !32767: 701-701:1 0-0:0 
Row List A !1: 3-2:9 
Format Row IV !2:(DN|FG3|)  
Format Col IW !A:(DN||)  
Row-Col List: 1 2 3
(DN||) A!B5: 7
(DN||) A!C5: 
*END SPREADSHEETS

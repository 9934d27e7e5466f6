*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT
Spreadsheet Dump Rev 4.41 Line Length 80
Headers And Footers
FirstPageSpecial :1
LastPageSpecial :0
EvenOddPage :0
pageType 0
Header Margin: 300
Footer Margin: 250
HlineCount 1
FlineCount 1
HcentText 0
HFATTRS (B,U1,P12,TF2,FG1|)
HFTEXT :Costs for #d
FrightText 0
HFATTRS (P10,TF0,FG0|)
HFTEXT :Page #p of #P
Headers And Footers End
(DN||) A!A1: 1
*END SPREADSHEETS

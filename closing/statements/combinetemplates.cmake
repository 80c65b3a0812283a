# cmake -DBALANCE=... -DINCOME=... -DK2=ON|OFF -DOUTPUT=... -P combinetemplates.cmake
# Writes the program's standard templates as one template exchange file, the form "Import av standardmall" reads:
# the annual-accounts-act layout, K2 when asked, then the balance sheet and the income statement each in its
# section. The bytes of the two templates are copied as they are (Windows-1252, CR LF).
file(READ ${BALANCE} balance)
file(READ ${INCOME} income)
set(head "#ARL\r\n")
if(K2)
  string(APPEND head "#K2\r\n")
endif()
file(WRITE ${OUTPUT} "${head}#BR\r\n${balance}#BRSLUT\r\n#RR\r\n${income}#RRSLUT\r\n")

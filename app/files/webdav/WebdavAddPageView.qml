import Tandrel

ServerForm {}

// The records that the program writes for the page (web/record_writer.h, through state.cpp),
// made into JavaScript objects, linked as a JS library. Module.read_record (web/runtime.js)
// calls an export of the program and gives back what it wrote.

var page_records = {
  $records: {
    // The objects and lists open, innermost last; the record, once begun; every name and value
    // written, in order, by which a record is told from the one before; the names by address.
    open: [],
    record: null,
    written: [],
    names: {},

    // Puts `value` into the object or list that is open; `written` stands for it in the record's
    // written names and values.
    put: function(name, value, written) {
      var inner = records.open[records.open.length - 1];
      records.written.push(name, written);
      if (!name) inner.push(value);
      else inner[records.names[name] || (records.names[name] = UTF8ToString(name))] = value;
    },
  },

  page_record_begin__deps: ['$records'],
  page_record_begin: function(name, list) {
    var made = list ? [] : {};
    if (records.open.length) records.put(name, made, list ? '[' : '{');
    else records.record = made;
    records.open.push(made);
  },

  page_record_end__deps: ['$records'],
  page_record_end: function() {
    records.written.push(']');
    records.open.pop();
  },

  page_record_number__deps: ['$records'],
  page_record_number: function(name, value) {
    records.put(name, value, value);
  },

  page_record_numbers__deps: ['$records'],
  page_record_numbers: function(name, values, count) {
    var list = [];
    records.put(name, list, '[');
    for (var i = 0; i < count; i++) {
      var value = HEAPF64[(values >> 3) + i];
      list.push(value);
      records.written.push(value);
    }
    records.written.push(']');
  },

  page_record_boolean__deps: ['$records'],
  page_record_boolean: function(name, value) {
    records.put(name, value != 0, value != 0);
  },

  page_record_text__deps: ['$records'],
  page_record_text: function(name, value) {
    var text = UTF8ToString(value);
    records.put(name, text, text);
  },
};

mergeInto(LibraryManager.library, page_records);

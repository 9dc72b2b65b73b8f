// Numbers typed for the selected pin, as key presses: the plan, its limit and its notes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { field_value, max_presses, number_note, plan_number, reading_note, stepping_keys, typed_number } from '../../../web/page/numbers.mjs';
import { number } from '../../../web/page/words.mjs';
import { program } from './fixtures.mjs';

const keys = (field) => stepping_keys(program.keys, field);
// A note as text, a key as [key].
const text = (parts) => parts.map((part) => (typeof part == 'string' ? part : `[${part.key}]`)).join('');

test('each field is stepped up and down by its keys in the key map, and no other', () => {
  const found = Object.fromEntries(['x', 'y', 'z', 'roll'].map((field) =>
    [field, [keys(field).up?.key, keys(field).down?.key]]));
  assert.deepEqual(found, { x: ['6', '4'], y: ['8', '2'], z: ['+', '-'], roll: ['r', 'R'] });
});

test('1,000 presses away is the most a value may be: 999 and 1,000 are pressed, 1,001 is refused', () => {
  // x from −10 in steps of 0.5 with "6"; roll from 90 back in steps of 2.5 with "R".
  const cases = [
    ['x', -10, 489.5, '6', 999],
    ['x', -10, 490, '6', 1000],
    ['x', -10, 490.5, '6', null],
    ['roll', 90, 90 - 2.5 * 999, 'R', 999],
    ['roll', 90, 90 - 2.5 * 1000, 'R', 1000],
    ['roll', 90, 90 - 2.5 * 1001, 'R', null],
  ];
  assert.equal(max_presses, 1000);
  for (const [field, from, wanted, key, count] of cases) {
    const plan = plan_number(field, from, wanted, keys(field));
    const what = `${field} from ${from} to ${wanted}`;
    if (count === null) {
      assert.equal(text(plan.refused), `${number(wanted)} is 1,001 presses of [${key}] away, more ` +
        `than the 1,000 that a value may take: ${field} stays ${number(from)}.`, what);
    } else {
      assert.deepEqual([plan.key.key, plan.count, plan.refused], [key, count, undefined], what);
    }
  }
});

test('a value between two steps goes to the nearest one, and one that is no number is refused', () => {
  const cases = [
    // field, from, wanted: the key and presses
    ['z', Math.fround(-0.3), 0, '+', 1],
    ['z', Math.fround(-0.3), -0.4, '-', 0],
    ['z', Math.fround(-0.3), -0.6, '-', 1],
    ['x', -10, -10.2, '4', 0],
    ['pitch', 30, 31.3, 't', 1],
  ];
  for (const [field, from, wanted, key, count] of cases) {
    const plan = plan_number(field, from, wanted, keys(field));
    assert.deepEqual([plan.key.key, plan.count], [key, count], `${field} from ${from} to ${wanted}`);
  }
  for (const wanted of [NaN, Infinity, -Infinity]) {
    assert.equal(text(plan_number('x', -10, wanted, keys('x')).refused), 'That is not a number: x stays −10.');
  }
});

test('the note says what was pressed and where the field went, as the words show the numbers', () => {
  const six = program.keys['6'];
  const plus = program.keys['+'];
  const cases = [
    ['x', -10, -5, -5, { key: six, count: 10 }, 'x: 10 presses of [6], from −10 to −5.'],
    ['x', -10, -9.5, -9.5, { key: six, count: 1 }, 'x: 1 press of [6], from −10 to −9.5.'],
    ['x', -10, -10, -10, { key: six, count: 0 }, 'x is −10 already.'],
    ['z', Math.fround(-0.3), 0, Math.fround(0.2), { key: plus, count: 1 }, '0 is not a whole number ' +
      'of steps of 0.5 from −0.3, so z goes to the nearest value that the keys reach: 1 press of [+], ' +
      'from −0.3 to 0.2.'],
    ['z', Math.fround(-0.3), -0.4, Math.fround(-0.3), { key: program.keys['-'], count: 0 }, '−0.4 is not a whole ' +
      'number of steps of 0.5 from −0.3, and the nearest value that the keys reach is where z is: no ' +
      'key pressed.'],
    ['x', -10, 990, 990, { key: six, count: 2000 }, 'x: 2,000 presses of [6], from −10 to 990.'],
  ];
  for (const [field, from, wanted, reached, plan, note] of cases) {
    assert.equal(text(number_note(field, from, wanted, reached, plan)), note);
  }
});

test('a number field shows a value as the words do, rounded to 0.01, with no float digits and no minus zero', () => {
  const cases = [
    [Math.fround(-0.3), '-0.3'], [Math.fround(0.2), '0.2'], [Math.fround(-14.5), '-14.5'],
    [Math.fround(32.5), '32.5'], [Math.fround(1 / 3), '0.33'], [-0.004, '0'], [-0, '0'],
    [Math.fround(-5.1), '-5.1'], [Math.fround(0.006), '0.01'], [Math.fround(362.5), '362.5'],
  ];
  for (const [value, shown] of cases) {
    assert.equal(field_value(value), shown, `${value}`);
    assert.equal(number(value), shown.replace('-', '\u2212'), `${value} in words`);
  }
});

test('a number is read alike with a point or a comma, signed with either minus; any other text is no number', () => {
  const cases = [
    ['1,5', 1.5, '“1,5” is read as 1.5: '], ['1.5', 1.5, ''], [' -2 ', -2, ''], ['\u22123,25', -3.25, '“\u22123,25” is read as \u22123.25: '],
    ['+4', 4, ''], ['.5', 0.5, ''], [',5', 0.5, '“,5” is read as 0.5: '], ['5.', 5, ''], ['-0', -0, ''],
    ['1,000', 1, '“1,000” is read as 1: '],
    ['', NaN, ''], ['-', NaN, ''], [',', NaN, ''], ['1.000,5', NaN, ''], ['1,5,0', NaN, ''], ['1e3', NaN, ''],
    ['1 5', NaN, ''], ['--1', NaN, ''], ['0x10', NaN, ''], ['Infinity', NaN, ''], ['5 px', NaN, ''],
  ];
  for (const [text, value, reading] of cases) {
    assert.ok(Object.is(typed_number(text), value), `${JSON.stringify(text)}: ${typed_number(text)}`);
    assert.equal(reading_note(text, value).join(''), reading, JSON.stringify(text));
  }
});
